/*
 * Publishes this counter through instance on awake, replacing any earlier one.
 */
#include "village/schet_parrot.h"

void SchetParrot::awake() {
    instance = this;
}
