/*
 * Takes axe blows until hp runs out, then fells the tree by one of two paths. With nowDestroy the
 * logs drop and the object goes at once; otherwise "death" plays and woodSpawn does the same after
 * the fall.
 */
#include "survival/nights/tree_hit.h"

#include "platform/assets/instantiate.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/night_slots.h"

void TreeHit::Interact() {
    // A felled tree gives its logs once, however often it is struck on its way down.
    if (felled_) return;
    if (NightSlots::selected() != NightSlots::kAxe) {
        DayController::refuse();
        return;
    }
    if (kz::Animator* animator = anim.get()) animator->Play("hit");
    --hp;
    if (kz::AudioSource* chop = gameObject().getComponent<kz::AudioSource>()) chop->Play();
    if (hp > 0) return;
    // Set before the wait, because the object stays in the scene while it falls and can still be
    // struck.
    felled_ = true;
    gameObject().setTag("Untagged");
    if (nowDestroy) {
        dropLogs();
        kz::Destroy(&gameObject());
        // Leaves before the sapling roll, so a nowDestroy tree gives logs only.
        return;
    }
    startRoutine(woodSpawn());
    // Rolls 0, 1 and 2 give nothing; 3 to 9 give a sapling.
    if (kz::Random::Range(0, 10) >= kSaplingRoll)
        NightSlots::setCount(NightSlots::kSaplings, NightSlots::count(NightSlots::kSaplings) + 1);
    if (kz::Animator* animator = anim.get()) animator->Play("death");
}

kz::Routine TreeHit::woodSpawn() {
    co_await kz::wait(kFallSeconds);
    dropLogs();
    kz::Destroy(&gameObject());
}

void TreeHit::dropLogs() {
    const kz::GameObject* log = woods.get();
    if (!log) return;
    // One log for each point that is set; empty entries are passed over.
    for (const auto& point : spawnPoints)
        if (const kz::Transform* at = point.get()) kz::Instantiate(log, at->position(), at->rotation());
}
