#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace kz {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None, ColorTint };
KZ_ENUM(Transition, None, ColorTint)

// The tints of a widget's target graphic in each of its states.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
    Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    float colorMultiplier = 1.0f;  // Scales the tint [Limit: 1..5]
    float fadeDuration = 0.1f;     // Seconds of unscaled time from one tint to the next

    const Color& colorOf(SelectionState state) const;
};
KZ_FIELDS(ColorBlock, normalColor, highlightedColor, pressedColor, selectedColor, disabledColor,
          colorMultiplier, fadeDuration)

// Base of the widgets a player uses (buttons, toggles, sliders, drop-downs):
// whether it can be used now, and the tint of its target graphic, faded from
// state to state: disabled, pressed, highlighted (the mouse is over it),
// selected (it took the last press, or the arrow keys moved to it), or normal.
class Selectable : public Behaviour {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;  // The Graphic on this object when left empty
    ColorBlock colors;

    // Its own flag and every canvas group above it allow it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const { return state_; }
    // Makes it the selected widget, which Return and the arrow keys act on.
    void Select();
    bool isPressed() const { return !pressedBy_.empty(); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    // The keyboard, while this is the selected widget: Return, Escape, and
    // an arrow (one of the four unit vectors). onMove returns false to let
    // the arrow move the selection on to the next widget that way.
    virtual void onSubmit() {}
    virtual void onCancel() {}
    virtual bool onMove(Vector2 direction);

private:
    SelectionState computeState() const;
    void applyTint(bool instant);

    std::vector<int> pressedBy_;  // Pointers holding it down
    SelectionState state_ = SelectionState::Normal;
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    float fadeElapsed_ = 0.0f;
};
KZ_FIELDS(Selectable, interactable, transition, targetGraphic, colors)

}  // namespace kz
