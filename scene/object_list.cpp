/*
 * References are resolved at the call, so objects gone by then are skipped.
 */
#include "scene/object_list.h"

void setAllActive(const std::vector<kz::Ref<kz::GameObject>>& objects, bool active) {
    for (const kz::Ref<kz::GameObject>& object : objects)
        if (kz::GameObject* o = object.get()) o->setActive(active);
}
