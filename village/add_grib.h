#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// A collectible gathered by standing at it: while the player's feet stay in
// the volume a ring empties step by step; once it is empty `osnova` goes and
// `addCount` items land in inventory slot `id`, once. Leaving refills the ring
// and loses the progress.
class addGrib : public TagTrigger {
public:
    static constexpr float kStepSeconds = 0.3f;  // scaled time between two ring steps

    int id = 0;                       // scene-set: inventory slot
    int addCount = 1;                 // scene-set: items given
    float speed = 0.05f;              // ring lost per step [Limit: > 0]; 0.05 empties it in 6 s
    kz::Ref<kz::GameObject> osnova;   // destroyed when gathered: the collectible's own object
    kz::Ref<kz::GameObject> uiTimer;  // holds the ring
    kz::Ref<kz::Image> img_timer;     // the ring, as its fill amount
    bool isTrig = false;              // the player stands in the volume
    kz::Ref<kz::Animator> anim;       // states "liv" (gathering) and "idle"

    addGrib();
    static void checkFields(const addGrib& grib, kz::LoadContext& ctx);
    // Whether the items were given.
    bool gathered() const { return gathered_; }

protected:
    void entered(kz::Collider&) override;
    void left(kz::Collider&) override;

private:
    kz::Routine gather();
    void grant();
    void play(const char* state);
    void showRing(bool shown);

    kz::RoutineHandle gathering_;
    int steps_ = 0;  // ring steps since the player came in
    bool gathered_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(addGrib, id, addCount, speed, osnova, uiTimer, img_timer, isTrig, anim)
KZ_VALIDATE(addGrib, addGrib::checkFields)
