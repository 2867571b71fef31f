/*
 * Runs a plant through sprouting, growth and harvest on two flags. A tap starts the rostCour
 * chain, whose ticks enlarge the model until growOneStep reports it grown; isFinish then lets the
 * next tap harvest, while taps during growth are ignored.
 */
#include "survival/nights/kolos_rost.h"

#include "platform/audio/audio_source.h"
#include "survival/nights/night_slots.h"
#include "survival/nights/scale_growth.h"

namespace {
constexpr const char* kRipeParameter = "rost";
}

void KolosRost::Interact() {
    if (isProgress && !isFinish) return;
    kz::AudioSource* sound = gameObject().getComponent<kz::AudioSource>();
    // Any chain still held is stopped first, so two can never grow the plant at double speed.
    stopRoutine(grow_);
    grow_ = startRoutine(rostCour());
    isProgress = true;
    setModelScale(kSproutScale);
    if (kz::Animator* animator = anim.get()) animator->SetBool(kRipeParameter, false);
    if (sound) sound->Play();
    if (!isFinish) return;
    // A ripe plant gives its grain and the new one grows from nothing.
    isFinish = false;
    NightSlots::setCount(NightSlots::kGrain, NightSlots::count(NightSlots::kGrain) + 1);
    setModelScale(0.0f);
    if (sound) sound->Play();
}

kz::Routine KolosRost::rostCour() {
    co_await kz::wait(kGrowTick);
    // A missing model also falls through to ripe, at the first tick.
    if (kz::GameObject* model = kolosModel.get(); model && growOneStep(model->transform(), colosFinishSize.x, shag)) {
        // Each tick is a new routine, so grow_ must move on to it for stopRoutine to reach the
        // live one.
        grow_ = startRoutine(rostCour());
        co_return;
    }
    isFinish = true;
    isProgress = false;
    if (kz::Animator* animator = anim.get()) animator->SetBool(kRipeParameter, true);
}

void KolosRost::setModelScale(float scale) {
    if (kz::GameObject* model = kolosModel.get()) model->transform().setLocalScale(kz::Vector3{scale, scale, scale});
}
