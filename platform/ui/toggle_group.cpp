/*
 * Keeps the registered toggles and turns the others off when one goes on. Changes go through
 * Toggle::set, which reads allowSwitchOff and ActiveToggles back from here. Toggles that register
 * before start leave each other alone; start then settles which one stays on.
 */
#include "platform/ui/toggle_group.h"

#include <algorithm>

#include "platform/ui/toggle.h"

namespace kz {

void ToggleGroup::start() {
    started_ = true;
    EnsureValidState();
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) on.push_back(t.get());
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const Ref<Toggle>& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Toggle::set refuses to turn off the only toggle that is on unless this is true, so the rule
    // is lifted for the loop.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : ActiveToggles())
        if (t != &toggle) t->set(false, sendCallback);
}

void ToggleGroup::EnsureValidState() {
    // Empty references go first, so front() below is a real toggle. With the first and third of
    // three on, the third goes off.
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->setIsOn(true);
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(*first);
}

void ToggleGroup::registerToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) != toggles_.end()) return;
    toggles_.emplace_back(&toggle);
    if (started_ && isActiveAndEnabled() && toggle.isOn()) NotifyToggleOn(toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

}  // namespace kz
