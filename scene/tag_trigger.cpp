/*
 * Lets through only colliders with the stored tag, so entered() and left() need no tag check.
 */
#include "scene/tag_trigger.h"

void TagTrigger::onTriggerEnter(kz::Collider& other) {
    if (other.compareTag(tag_)) entered(other);
}

void TagTrigger::onTriggerExit(kz::Collider& other) {
    if (other.compareTag(tag_)) left(other);
}
