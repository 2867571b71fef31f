#include "village/trigger_giga_chad.h"

#include "platform/core/transform.h"
#include "platform/core/vector3.h"
#include "shell/tags.h"
#include "village/game_controller.h"

TriggerGigaChad::TriggerGigaChad() : TagTrigger(Tags::kPlayer) {}

void TriggerGigaChad::entered(kz::Collider&) {
    GameController* controller = GameController::instance.get();
    if (!controller) {
        warned_.warn(*this, 0, "TriggerGigaChad: the scene has no GameController");
        return;
    }
    // Only the entry that pumps the player up raises the camera; walking through again would lift it
    // out of the body.
    if (controller->nakachan) return;
    controller->nakachan = true;
    if (kz::GameObject* camera = cameraPlayer.get()) {
        kz::Transform& holder = camera->transform();
        holder.setPosition(holder.position() + kz::Vector3(0.0f, kCameraRise, 0.0f));
    } else {
        warned_.warn(*this, 1, "TriggerGigaChad.cameraPlayer is not set");
    }
}
