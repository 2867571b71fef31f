/*
 * Turns tagged entry and exit into showing and hiding one object; an empty `obj` makes both do
 * nothing.
 */
#include "scene/show_while_inside.h"

void ShowWhileInside::entered(kz::Collider&) {
    if (kz::GameObject* target = obj.get()) target->setActive(true);
}

void ShowWhileInside::left(kz::Collider&) {
    if (kz::GameObject* target = obj.get()) target->setActive(false);
}
