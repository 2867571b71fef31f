/*
 * Publishes the waking object as `instance`; one that wakes later replaces it.
 */
#include "village/attraction.h"

void Attraction::awake() {
    instance = this;
}
