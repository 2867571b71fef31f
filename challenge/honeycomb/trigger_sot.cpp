/*
 * Mirrors the marker's overlap with this trigger into the game's squareHit: set on entry, cleared
 * on exit, for kHit colliders only.
 */
#include "challenge/honeycomb/trigger_sot.h"

#include "shell/tags.h"

void triggerSot::onTriggerEnter(kz::Collider& other) {
    if (SotyGame* soty = gameScript.get(); soty && other.compareTag(Tags::kHit)) soty->squareHit = true;
}

void triggerSot::onTriggerExit(kz::Collider& other) {
    if (SotyGame* soty = gameScript.get(); soty && other.compareTag(Tags::kHit)) soty->squareHit = false;
}
