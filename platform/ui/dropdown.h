#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text_graphic.h"
#include "platform/ui/widget_event.h"

namespace kz {

// One choice of a drop-down.
struct OptionData {
    std::string text;
    std::string image;  // A sprite by name; may be empty
};
KZ_FIELDS(OptionData, text, image)

// A choice from a list. A click (or Return) opens the list under the
// drop-down (above it when there is no room below) on its canvas, with a
// full-screen blocker behind it: tapping a row ("Dropdown List/Item 2")
// chooses that option, tapping anywhere else (or Escape) closes the list.
// value is the chosen option's index, kept within the options; every change
// raises onValueChanged with it.
class Dropdown : public Selectable {
    KZ_FIELDS_ACCESS(Dropdown)

public:
    Ref<TextGraphic> captionText;  // Shows the chosen option's text
    Ref<Image> captionImage;       // Shows its image
    std::vector<OptionData> options;
    float itemHeight = 0.0f;  // Height of the list's rows in canvas units; 0: the drop-down's own
    WidgetEvent<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; nothing happens while there are none.
    void setValue(int index) { set(index, true); }
    void SetValueWithoutNotify(int index) { set(index, false); }
    // No options, value 0, no event.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    // The caption after options were changed directly.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    // The open list ("Dropdown List" under the canvas), or null.
    GameObject* list() const { return list_.get(); }

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    void onPointerClick(PointerEvent& event) override;
    // Return opens the list and closes it again, Escape closes it; while it
    // is open, up and down choose the option above or below.
    void onSubmit() override;
    void onCancel() override { Hide(); }
    bool onMove(Vector2 direction) override;

private:
    void set(int index, bool notify);
    void markChosenRow();
    Color rowColor() const;
    void closeList(bool hideNow);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};
KZ_FIELDS_BASE(Dropdown, Selectable, captionText, captionImage, options, itemHeight, value_, onValueChanged)
KZ_OPS(Dropdown, setValue, Show, Hide)

}  // namespace kz
