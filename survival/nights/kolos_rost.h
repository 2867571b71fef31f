#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "player/interactive.h"

// A grain plot: a tap plants it, the plant grows by `shag` every half second up to `colosFinishSize`, and
// a tap on the ripe plant harvests one grain and plants again.
class KolosRost : public IRL::Interactive {
public:
    static constexpr float kGrowTick = 0.5f;     // seconds of scaled time per growth step
    static constexpr float kSproutScale = 0.05f;

    kz::Ref<kz::GameObject> kolosModel;  // scaled as it grows
    kz::Ref<kz::Animator> anim;          // bool "rost" while ripe
    kz::Vector3 colosFinishSize{1.0f, 1.0f, 1.0f};  // ripe scale; its x is compared
    bool isFinish = false;
    bool isProgress = false;
    float shag = 0.0f;  // growth per step; 0 or less ripens at the first step

    void Interact() override;

private:
    kz::Routine rostCour();
    void setModelScale(float scale);

    kz::RoutineHandle grow_;
};
KZ_FIELDS_BASE(KolosRost, IRL::Interactive, kolosModel, anim, colosFinishSize, isFinish, isProgress, shag)
KZ_OPS(KolosRost, Interact)
