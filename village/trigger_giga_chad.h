#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// Pumps the player up for the rest of the run: the pursuers hold back, and the camera rises to the
// bigger body's eye height once.
class TriggerGigaChad : public TagTrigger {
public:
    // How far the camera rises [world units, up].
    static constexpr float kCameraRise = 0.7f;

    kz::Ref<kz::GameObject> cameraPlayer;  // scene-set: the player's camera holder

    TriggerGigaChad();

protected:
    void entered(kz::Collider& other) override;

private:
    WarnedOnce warned_;
};
KZ_FIELDS(TriggerGigaChad, cameraPlayer)
