/*
 * A routine waits out kDelay, then deactivates the whole list in one pass.
 */
#include "scene/inside_obj_false_start.h"

#include "scene/object_list.h"

void InsideObjFalseStart::start() {
    startRoutine(hideLater());
}

kz::Routine InsideObjFalseStart::hideLater() {
    co_await kz::wait(kDelay);
    setAllActive(objects, false);
}
