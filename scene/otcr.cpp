/*
 * Activates obj on each kPlayer entry; repeats set the same state.
 */
#include "scene/otcr.h"

#include "scene/object_list.h"
#include "shell/tags.h"

otcr::otcr() : TagTrigger(Tags::kPlayer) {}

void otcr::entered(kz::Collider&) {
    setAllActive(obj, true);
}
