#include "player/camera_controller_panel.h"

#include "platform/core/game_object.h"
#include "platform/ui/pointer_event.h"

// Only a press on the panel itself counts, not one on a widget above it.
void CameraControllerPanel::onPointerDown(kz::PointerEvent& event) {
    if (pressed || event.pointerCurrentRaycast.gameObject.get() != &gameObject()) return;
    pressed = true;
    fingerId = event.pointerId;
}

void CameraControllerPanel::onPointerUp(kz::PointerEvent& event) {
    if (event.pointerId == fingerId) pressed = false;
}

void CameraControllerPanel::onDisable() {
    pressed = false;
}
