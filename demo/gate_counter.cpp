/*
 * Filters trigger events by tag, keeps running totals of entries and exits, and logs a pass only
 * when the object leaves.
 */
#include "demo/gate_counter.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"

void GateCounter::onTriggerEnter(kz::Collider& other) {
    if (!other.compareTag(tag)) return;
    ++entered;
    occupied = true;
}

void GateCounter::onTriggerExit(kz::Collider& other) {
    if (!other.compareTag(tag)) return;
    ++exited;
    occupied = false;
    kz::Log::info("demo", other.gameObject().name + " passed " + gameObject().name);
}
