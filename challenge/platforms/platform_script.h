#pragma once

#include <array>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"

// One platform of the course, on the platform's trigger volume with the cracking sound's AudioSource. A
// breaking platform swaps itself for its broken copy when the player's "Player1" collider first enters,
// cracks, and lets the copy fall `time` seconds later; the others hold however often they are walked on.
class PlatformScript : public kz::Behaviour {
public:
    // Seconds of scaled time between the crack and the fall, for difficulty 0, 1, 2.
    static constexpr std::array<float, 3> kBreakDelayByLevel = {0.5f, 0.25f, 0.05f};

    kz::Ref<kz::GameObject> platform;  // scene-set: the whole platform, hidden when it breaks
    // scene-set: the broken copy, hidden until then; its rigid bodies start kinematic and are let go to fall.
    kz::Ref<kz::GameObject> destroy_platform;
    float time = kBreakDelayByLevel[0];  // crack to fall; the scene's value stays for levels 3 and 4
    int sl = 0;                          // difficulty read at start
    bool isdestroy = false;              // scene-set: this platform breaks

    void start() override;
    void onTriggerEnter(kz::Collider& other) override;

private:
    kz::Routine fall();

    // A platform breaks once; walking over its hole later cracks nothing.
    bool broken_ = false;
};
KZ_FIELDS(PlatformScript, platform, destroy_platform, time, sl, isdestroy)
