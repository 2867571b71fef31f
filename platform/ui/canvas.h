#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector2.h"
#include "platform/ui/rect_transform.h"

namespace kz {

enum class CanvasScaleMode {
    ConstantPixelSize,    // scaleFactor pixels per unit on every screen
    ScaleWithScreenSize,  // Laid out for referenceResolution, scaled to the screen
};
KZ_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

// How ScaleWithScreenSize fits the reference resolution to a screen of another shape.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // follows the width, the height or a blend (matchWidthOrHeight)
    Expand,              // the whole reference rectangle stays on screen (a landscape layout on a portrait screen)
    Shrink,              // the reference rectangle covers the whole screen
};
KZ_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

// The root of a screen overlay: a root canvas's rectangle is the whole
// screen, and its widgets take pointer events. Canvases draw, and take the
// pointer, in order of sortingOrder (higher on top), then of the hierarchy.
// A canvas under another canvas is part of that one.
class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                     // ConstantPixelSize [Limit: > 0]
    Vector2 referenceResolution{800.0f, 600.0f};  // ScaleWithScreenSize [Limit: > 0]
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // ScaleWithScreenSize with MatchWidthOrHeight: 0 follows the screen's width, 1 its height, between blends them.
    float matchWidthOrHeight = 0.0f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Screen pixels per canvas unit on the current screen.
    float effectiveScale() const;
    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself when it is one).
    const Canvas* rootCanvas() const;
    // The whole screen in canvas units, its pivot at the middle.
    RectPlacement screenPlacement() const;
};
KZ_FIELDS(Canvas, sortingOrder, scaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight)

}  // namespace kz
