/*
 * Keeps a toggle's state in step with its checkmark, group and listeners. Clicks and submits go
 * through set, which may refuse, then stores the state, turns the group's others off, redraws and
 * raises the event. Membership follows enabling and disabling.
 */
#include "platform/ui/toggle.h"

#include "platform/ui/pointer_event.h"

namespace kz {

void Toggle::awake() {
    Selectable::awake();
    showGraphic();
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group_.get()) g->registerToggle(*this);
    showGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (ToggleGroup* old = group_.get(); old && isActiveAndEnabled()) old->unregisterToggle(*this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        group->registerToggle(*this);
        if (isOn_ && group->isActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
}

void Toggle::onPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) onSubmit();
}

void Toggle::onSubmit() {
    if (isActiveAndEnabled() && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* g = group_.get();
    // A disabled toggle, or one in an inactive group, skips the group's rules.
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The group's only toggle that is on stays on.
    if (!on && grouped && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
    // Stored before notifying: with A on and B chosen, both now count as on, so A passes the check
    // above; stored later, A would be the only one and stay on.
    isOn_ = on;
    if (on && grouped) g->NotifyToggleOn(*this, notify);
    showGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::showGraphic() {
    if (Graphic* checkmark = graphic.get()) checkmark->setTint(Color(1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f));
}

}  // namespace kz
