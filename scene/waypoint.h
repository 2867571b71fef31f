#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"

// The on-screen objective marker: an icon over the target's place on the
// screen with the distance to it ("12.3M"), hidden while the target is behind
// the camera. With `search` it shows only within kReach of the target; it
// goes once the player is within closeEnoughDist, or (with `destr`) once the
// target is gone.
class Waypoint : public kz::Behaviour {
public:
    static constexpr float kReach = 130.0f;

    bool search = true;
    kz::Ref<kz::Image> iconImg;             // the image on its own object, taken on the first frame
    kz::Ref<kz::TextGraphic> distanceText;  // the label among its children, taken on the first frame
    kz::Ref<kz::GameObject> player;
    kz::Ref<kz::GameObject> target;
    kz::Ref<kz::Camera> cam;
    bool destr = false;
    float closeEnoughDist = 0.0f;

    void start() override;
    void update() override;

private:
    void place(const kz::Vector3& targetPosition);
    bool warned_ = false;
};
KZ_FIELDS(Waypoint, search, iconImg, distanceText, player, target, cam, destr, closeEnoughDist)
