/*
 * Publishes this counter through instance on awake, replacing any earlier one.
 */
#include "village/schechik_gribov.h"

void SchechikGribov::awake() {
    instance = this;
}
