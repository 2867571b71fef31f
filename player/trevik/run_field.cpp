/*
 * Tracks whether the pointer that pressed the field is over it, and shows the result in InRunField
 * and the outline. A press claims the field for one pointer; its release or a disable frees it.
 */
#include "player/trevik/run_field.h"

#include "platform/core/game_object.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/rect_transform_utility.h"

namespace Trevik {

void RunField::awake() {
    fieldRectTransform = gameObject().getComponent<kz::RectTransform>();
    runFieldOutline = gameObject().getComponent<kz::Outline>();
    setInside(false);
}

void RunField::onDisable() {
    // A claim kept over the disable would make onPointerDown turn away later presses.
    pointerId_ = kNoPointer;
    setInside(false);
}

void RunField::onPointerDown(kz::PointerEvent& event) {
    if (pointerId_ != kNoPointer) return;
    pointerId_ = event.pointerId;
    event.useDragThreshold = false;
    // Runs the drag's own test, so a press counts before the pointer has moved.
    onDrag(event);
}

void RunField::onDrag(kz::PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    const kz::RectTransform* rect = fieldRectTransform.get();
    // Sliding out turns the field off and sliding back turns it on, as the claim lasts until
    // release.
    setInside(rect && kz::RectTransformUtility::RectangleContainsScreenPoint(*rect, event.position));
}

void RunField::onPointerUp(kz::PointerEvent& event) {
    if (event.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    setInside(false);
}

void RunField::setInside(bool inside) {
    InRunField = inside;
    if (kz::Outline* outline = runFieldOutline.get()) outline->setEnabled(inside);
}

}  // namespace Trevik
