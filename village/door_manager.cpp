/*
 * Looks at the key count only at the moment the player enters, so completing it while inside
 * changes nothing until the next entry. A missing SchetchiKey leaves the gate shut without a
 * warning.
 */
#include "village/door_manager.h"

#include "scene/object_list.h"
#include "shell/tags.h"
#include "village/scene_ref.h"
#include "village/schetchi_key.h"

DoorManager::DoorManager() : TagTrigger(Tags::kPlayer1) {}

void DoorManager::awake() {
    warnUnset(*this,
              {{"door1", door1}, {"doorOpen", doorOpen}, {"HINTtrigger", HINTtrigger}, {"HINT", HINT}});
}

void DoorManager::entered(kz::Collider&) {
    const SchetchiKey* keys = SchetchiKey::instance.get();
    if (!keys || !keys->complete) return;
    setAllActive({door1, HINTtrigger, HINT}, false);
    setAllActive({doorOpen}, true);
}
