#include "shell/key_button.h"

#include "platform/app/input.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace {
// Whether a tap at the middle of the object would land on it or inside it, rather than on a panel over it.
bool onTop(kz::GameObject& object) {
    const kz::EventSystem* events = object.world().findService<kz::EventSystem>();
    if (!events || !object.getComponent<kz::RectTransform>()) return true;
    const kz::Vector2 middle = kz::RectTransform::placementOf(object).screenRect().center();
    const kz::GameObject* hit = events->Raycast(middle).gameObject.get();
    return hit && (hit == &object || hit->transform().isChildOf(object.transform()));
}
}  // namespace

void KeyButton::update() {
    if (!kz::Input::GetKeyDown(key)) return;
    if (!button) button = gameObject().getComponent<kz::Button>();
    // A key presses what a tap would: a button under an open panel stays where the panel put it.
    if (button && onTop(button->gameObject())) button->Press();
}
