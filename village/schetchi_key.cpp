/*
 * Publishes this counter through instance on awake, replacing any earlier one.
 */
#include "village/schetchi_key.h"

void SchetchiKey::awake() {
    instance = this;
}
