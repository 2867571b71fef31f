#pragma once

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle_group.h"
#include "platform/ui/widget_event.h"

namespace kz {

// An on/off switch. A click flips it while it is interactable; in a group
// that does not allow switching off, the toggle that is on stays on until
// another one of the group is chosen. onValueChanged passes the new state.
class Toggle : public Selectable {
    KZ_FIELDS_ACCESS(Toggle)

public:
    Ref<Graphic> graphic;  // The checkmark, shown while on
    WidgetEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void setIsOn(bool on) { set(on, true); }
    void SetIsOnWithoutNotify(bool on) { set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onPointerClick(PointerEvent& event) override;
    void onSubmit() override;

private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};
KZ_FIELDS_BASE(Toggle, Selectable, isOn_, group_, graphic, onValueChanged)
KZ_OPS(Toggle, setIsOn)

}  // namespace kz
