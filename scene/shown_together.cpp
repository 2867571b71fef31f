/*
 * Passes its own enabling and disabling on to every listed object.
 */
#include "scene/shown_together.h"

#include "scene/object_list.h"

void ShownTogether::onEnable() {
    setAllActive(objects, true);
}

void ShownTogether::onDisable() {
    setAllActive(objects, false);
}
