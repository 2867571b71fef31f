/*
 * Derives a widget's state and fades its target graphic towards the tint of that state. update()
 * recomputes the state from the interactable flags, the held pointers and the EventSystem's hover
 * and selection, and starts a fade when it differs from state_. Pointer events change only
 * pressedBy_ and the selection, so the tint follows at the next update().
 */
#include "platform/ui/selectable.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_event.h"

namespace kz {

const Color& ColorBlock::colorOf(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal:
            return normalColor;
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Selected:
            return selectedColor;
        case SelectionState::Disabled:
            return disabledColor;
    }
    return normalColor;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::interactableAt(gameObject());
}

void Selectable::awake() {
    // Subclasses that override awake() need to call this one, as Slider does, or an unset target
    // stays empty and gets no tint.
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Selectable::onEnable() {
    gameObject().world().service<EventSystem>().addSelectable(*this);
    state_ = computeState();
    // Instant, so a widget being shown does not fade in from the white that onDisable() leaves.
    applyTint(true);
}

void Selectable::onDisable() {
    if (auto* events = gameObject().world().findService<EventSystem>()) events->removeSelectable(*this);
    // A pointer still held now would otherwise leave the widget pressed when it is enabled again.
    pressedBy_.clear();
    // A hidden widget comes back untinted until it is shown again.
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint)
        g->setTint(Color::white());
}

SelectionState Selectable::computeState() const {
    // The first match wins, so a selected widget under the mouse is Highlighted, and one that
    // cannot be used is Disabled even while held.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPressed()) return SelectionState::Pressed;
    const EventSystem* events = gameObject().world().findService<EventSystem>();
    if (events) {
        // Hovering a child, such as a label inside a button, counts as hovering the widget.
        if (const GameObject* over = events->hovered();
            over && (over == &gameObject() || over->transform().isChildOf(gameObject().transform())))
            return SelectionState::Highlighted;
        if (events->currentSelectedGameObject() == &gameObject()) return SelectionState::Selected;
    }
    return SelectionState::Normal;
}

void Selectable::update() {
    const SelectionState state = computeState();
    if (state != state_) {
        state_ = state;
        applyTint(false);
    }
    Graphic* g = targetGraphic.get();
    // fadeElapsed_ reaching fadeDuration marks the fade as finished, and the tint is then left
    // alone.
    if (!g || transition != Transition::ColorTint || fadeElapsed_ >= colors.fadeDuration) return;
    fadeElapsed_ += Time::unscaledDeltaTime();
    // After 0.025 s of a 0.1 s fade, the tint is a quarter of the way.
    g->setTint(Color::Lerp(tintFrom_, tintTo_,
                           colors.fadeDuration > 0.0f ? fadeElapsed_ / colors.fadeDuration : 1.0f));
}

void Selectable::applyTint(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    // Starting from the tint shown now keeps a change in the middle of a fade from jumping.
    tintFrom_ = g->tint();
    tintTo_ = colors.colorOf(state_) * colors.colorMultiplier;
    fadeElapsed_ = 0.0f;
    if (instant || colors.fadeDuration <= 0.0f) {
        g->setTint(tintTo_);
        fadeElapsed_ = colors.fadeDuration;
    }
}

void Selectable::onPointerDown(PointerEvent& event) {
    if (event.button != PointerButton::Left || !IsInteractable()) return;
    // Each pointer is listed once, and the widget stays pressed until the last of them is
    // released.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId) == pressedBy_.end())
        pressedBy_.push_back(event.pointerId);
    Select();
}

void Selectable::Select() {
    gameObject().world().service<EventSystem>().SetSelectedGameObject(&gameObject());
}

void Selectable::onPointerUp(PointerEvent& event) {
    // Works even if the widget stopped being interactable since the press, so the pointer does not
    // stay listed.
    std::erase(pressedBy_, event.pointerId);
}

bool Selectable::onMove(Vector2) {
    return false;
}

}  // namespace kz
