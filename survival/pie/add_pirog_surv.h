#pragma once

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// A pie lying on the survival's field, taken by standing on it: while the player's feet stay in the
// volume its ring empties by `speed` every 0.3 s, and once it is empty the pie goes into the hand and
// the field counts one pie fewer. Leaving refills the ring.
class AddPirogSurv : public TagTrigger {
public:
    static constexpr float kTickSeconds = 0.3f;  // scaled time between two ring steps

    float speed = 0.05f;              // ring lost per step [Limit: > 0]; 0.05 takes the pie in 6 s
    kz::Ref<kz::GameObject> osnova;   // destroyed when taken: the pie's own object
    kz::Ref<kz::GameObject> uiTimer;  // the collecting widget
    kz::Ref<kz::Image> img_timer;     // the ring, as its fill amount: full at 1, taken at 0
    bool isTrig = false;              // the player stands in the volume

    AddPirogSurv();
    static void checkFields(const AddPirogSurv& pie, kz::LoadContext& ctx);
    bool taken() const { return taken_; }

protected:
    void entered(kz::Collider&) override;
    void left(kz::Collider&) override;

private:
    kz::Routine sborTimer();
    void take();
    void showRing(bool shown);

    kz::RoutineHandle ticking_;
    int steps_ = 0;
    bool taken_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(AddPirogSurv, speed, osnova, uiTimer, img_timer, isTrig)
KZ_VALIDATE(AddPirogSurv, AddPirogSurv::checkFields)
