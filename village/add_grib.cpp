#include "village/add_grib.h"

#include <string>

#include "platform/core/world.h"
#include "player/inventory_script.h"
#include "shell/tags.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoRing, kNoRingHolder, kNoAnim, kNoBase, kNoInventory };
}  // namespace

addGrib::addGrib() : TagTrigger(Tags::kPlayer1) {}

void addGrib::checkFields(const addGrib& grib, kz::LoadContext& ctx) {
    if (!(grib.speed > 0.0f)) ctx.fieldError("speed", "must be above 0, got " + std::to_string(grib.speed));
}

void addGrib::entered(kz::Collider&) {
    if (gathered_) return;
    showRing(true);
    isTrig = true;
    play("liv");
    // Coming back in starts the ring over with one routine, never a second one beside the first.
    stopRoutine(gathering_);
    steps_ = 0;
    gathering_ = startRoutine(gather());
}

void addGrib::left(kz::Collider&) {
    if (gathered_) return;
    stopRoutine(gathering_);
    if (kz::Image* ring = img_timer.get()) ring->setFillAmount(1.0f);
    showRing(false);
    isTrig = false;
    play("idle");
}

kz::Routine addGrib::gather() {
    while (isTrig) {
        co_await kz::wait(kStepSeconds);
        ++steps_;
        // Counted from full rather than subtracted step by step, so that float
        // drift cannot leave a sliver on the last step.
        const float fill = 1.0f - static_cast<float>(steps_) * speed;
        if (auto* ring =
                orWarn(img_timer, warned_, *this, kNoRing, "img_timer is not set; the ring does not show"))
            ring->setFillAmount(fill);
        if (fill <= 0.0f) {
            grant();
            co_return;
        }
    }
}

void addGrib::grant() {
    gathered_ = true;
    isTrig = false;
    showRing(false);
    if (auto* base =
            orWarn(osnova, warned_, *this, kNoBase, "osnova is not set; the collectible stays in place"))
        kz::Destroy(base);
    if (auto* inventory = orWarn(InventoryScript::instance, warned_, *this, kNoInventory,
                                 "there is no InventoryScript in the scene; the items are lost"))
        inventory->addInventory(id, addCount);
}

void addGrib::play(const char* state) {
    if (auto* animator =
            orWarn(anim, warned_, *this, kNoAnim, "anim is not set; the collectible does not move"))
        animator->Play(state);
}

void addGrib::showRing(bool shown) {
    if (auto* holder =
            orWarn(uiTimer, warned_, *this, kNoRingHolder, "uiTimer is not set; the ring does not show"))
        holder->setActive(shown);
}
