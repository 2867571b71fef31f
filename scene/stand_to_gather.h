#pragma once

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// The base of the things gathered by standing at them: while the player's feet ("Player1") stay in the
// volume a ring empties by `speed` every 0.3 s; once it is empty `osnova` goes and give() runs, once.
// Leaving refills the ring and loses the progress; coming back starts it over from full, one routine.
class StandToGather : public TagTrigger {
public:
    static constexpr float kStepSeconds = 0.3f;  // scaled time between two ring steps

    float speed = 0.05f;              // ring lost per step [Limit: > 0]; 0.05 empties it in 6 s
    kz::Ref<kz::GameObject> osnova;   // destroyed when gathered: the thing's own object
    kz::Ref<kz::GameObject> uiTimer;  // holds the ring
    kz::Ref<kz::Image> img_timer;     // the ring, as its fill amount: full at 1, gathered at 0
    bool isTrig = false;              // the player stands in the volume

    // A speed of 0 or less would never empty the ring.
    static void checkSpeed(float speed, kz::LoadContext& ctx);
    // Whether the thing was gathered.
    bool gathered() const { return gathered_; }

protected:
    StandToGather();
    // The ring ran out: what the thing gives.
    virtual void give() = 0;
    // The ring starts, and the player left before its end (the thing's own animation).
    virtual void starting() {}
    virtual void stopping() {}

private:
    void entered(kz::Collider&) final;
    void left(kz::Collider&) final;
    kz::Routine gather();
    void finish();
    void showRing(bool shown);

    kz::RoutineHandle gathering_;
    int steps_ = 0;  // ring steps since the player came in
    bool gathered_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(StandToGather, speed, osnova, uiTimer, img_timer, isTrig)
