/*
 * Deactivates obj on each kPlayer entry and never reactivates it itself.
 */
#include "scene/podbor.h"

#include "scene/object_list.h"
#include "shell/tags.h"

podbor::podbor() : TagTrigger(Tags::kPlayer) {}

void podbor::entered(kz::Collider&) {
    setAllActive(obj, false);
}
