#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "scene/stand_to_gather.h"

// A collectible gathered by standing at it: while the player's feet stay in
// the volume a ring empties step by step; once it is empty `osnova` goes and
// `addCount` items land in inventory slot `id`, once. Leaving refills the ring
// and loses the progress.
class addGrib : public StandToGather {
public:
    int id = 0;                  // scene-set: inventory slot
    int addCount = 1;            // scene-set: items given
    kz::Ref<kz::Animator> anim;  // states "liv" (gathering) and "idle"

    static void checkFields(const addGrib& grib, kz::LoadContext& ctx);

protected:
    void give() override;
    void starting() override;
    void stopping() override;

private:
    void play(const char* state);

    WarnedOnce warned_;
};
KZ_FIELDS_BASE(addGrib, StandToGather, id, addCount, anim)
KZ_VALIDATE(addGrib, addGrib::checkFields)
