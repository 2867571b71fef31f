#include "survival/pie/add_pirog_surv.h"

#include <string>

#include "platform/core/world.h"
#include "shell/tags.h"
#include "survival/pie/death_surv_manager.h"
#include "survival/pie/swan_survival.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoRing, kNoRingHolder, kNoBase, kNoManager, kNoSpawner };
}  // namespace

AddPirogSurv::AddPirogSurv() : TagTrigger(Tags::kPlayer1) {}

void AddPirogSurv::checkFields(const AddPirogSurv& pie, kz::LoadContext& ctx) {
    if (!(pie.speed > 0.0f)) ctx.fieldError("speed", "must be above 0, got " + std::to_string(pie.speed));
}

void AddPirogSurv::entered(kz::Collider&) {
    if (taken_) return;
    // The ring is shared by the field's pies: it starts full whichever was taken before.
    if (kz::Image* ring = img_timer.get()) ring->setFillAmount(1.0f);
    showRing(true);
    isTrig = true;
    // Coming back starts the ring over in one tick chain, never a second beside the first.
    stopRoutine(ticking_);
    steps_ = 0;
    ticking_ = startRoutine(sborTimer());
}

void AddPirogSurv::left(kz::Collider&) {
    if (taken_) return;
    stopRoutine(ticking_);
    if (kz::Image* ring = img_timer.get()) ring->setFillAmount(1.0f);
    showRing(false);
    isTrig = false;
}

kz::Routine AddPirogSurv::sborTimer() {
    while (isTrig) {
        co_await kz::wait(kTickSeconds);
        ++steps_;
        // Counted from full rather than lowered step by step, so float drift leaves no sliver.
        const float fill = 1.0f - static_cast<float>(steps_) * speed;
        if (auto* ring = orWarn(img_timer, warned_, *this, kNoRing, "img_timer is not set; the ring does not show"))
            ring->setFillAmount(fill);
        if (fill <= 0.0f) {
            take();
            co_return;
        }
    }
}

void AddPirogSurv::take() {
    taken_ = true;
    isTrig = false;
    showRing(false);
    // The field counts the pie gone once, when it is taken, so the spawner replaces exactly it.
    if (auto* field = orWarn(swanSurvival::instance, warned_, *this, kNoSpawner,
                             "the scene has no swanSurvival; the field is not told the pie is gone"))
        field->pieTaken();
    if (auto* run = orWarn(deathSurvManager::instance, warned_, *this, kNoManager,
                           "the scene has no deathSurvManager; the pie is lost"))
        run->addPirog();
    if (auto* base = orWarn(osnova, warned_, *this, kNoBase, "osnova is not set; the pie stays on the field"))
        kz::Destroy(base);
}

void AddPirogSurv::showRing(bool shown) {
    if (auto* holder = orWarn(uiTimer, warned_, *this, kNoRingHolder, "uiTimer is not set; the ring does not show"))
        holder->setActive(shown);
}
