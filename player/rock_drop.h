#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "player/throw_launcher.h"
#include "player/warned_once.h"

// The throw, one per scene: launches one item of the hand inventory's selected
// slot as a copy of `bullet`, which the slot's selection sets. The throw button
// calls drop(); on a keyboard Q does, and so does the left mouse button with
// the pointer locked while no pistol is in hand, both only while the throw
// slot is in hand (as the button shows only then).
class RockDrop : public kz::Behaviour, public ThrowLauncher {
public:
    kz::Ref<kz::Transform> bullet;  // the template thrown, with a Rigidbody
    kz::Ref<kz::GameObject> point;  // launch point: position, rotation, forward
    float SpeedAim = 0.0f;          // newtons along the launch point's forward, for one fixed step
    static inline kz::Ref<RockDrop> inctance;

    void awake() override;
    void update() override;

    // Throws one item of the selected slot; nothing without a selection, an
    // item, or a template that can fly (the item is kept then).
    void drop();
    void setLaunchTemplate(kz::Ref<kz::Transform> launched) override;

private:
    bool throwPressed() const;

    WarnedOnce warned_;
};
KZ_FIELDS(RockDrop, bullet, point, SpeedAim)
KZ_OPS(RockDrop, drop)
