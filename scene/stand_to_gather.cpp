#include "scene/stand_to_gather.h"

#include <string>

#include "platform/core/world.h"
#include "shell/tags.h"

namespace {
enum Problem { kNoRing, kNoRingHolder, kNoBase };
}  // namespace

StandToGather::StandToGather() : TagTrigger(Tags::kPlayer1) {}

void StandToGather::checkSpeed(float speed, kz::LoadContext& ctx) {
    if (!(speed > 0.0f)) ctx.fieldError("speed", "must be above 0, got " + std::to_string(speed));
}

void StandToGather::entered(kz::Collider&) {
    if (gathered_) return;
    // A ring shared by several things starts full whichever was gathered before.
    if (kz::Image* ring = img_timer.get()) ring->setFillAmount(1.0f);
    showRing(true);
    isTrig = true;
    starting();
    // Coming back in starts the ring over with one routine, never a second one beside the first.
    stopRoutine(gathering_);
    steps_ = 0;
    gathering_ = startRoutine(gather());
}

void StandToGather::left(kz::Collider&) {
    if (gathered_) return;
    stopRoutine(gathering_);
    if (kz::Image* ring = img_timer.get()) ring->setFillAmount(1.0f);
    showRing(false);
    isTrig = false;
    stopping();
}

kz::Routine StandToGather::gather() {
    while (isTrig) {
        co_await kz::wait(kStepSeconds);
        ++steps_;
        // Counted from full rather than subtracted step by step, so that float
        // drift cannot leave a sliver on the last step.
        const float fill = 1.0f - static_cast<float>(steps_) * speed;
        if (kz::Image* ring = img_timer.get())
            ring->setFillAmount(fill);
        else
            warned_.warn(*this, kNoRing, "img_timer is not set; the ring does not show");
        if (fill <= 0.0f) {
            finish();
            co_return;
        }
    }
}

void StandToGather::finish() {
    gathered_ = true;
    isTrig = false;
    showRing(false);
    if (kz::GameObject* base = osnova.get())
        kz::Destroy(base);
    else
        warned_.warn(*this, kNoBase, "osnova is not set; the thing stays in place");
    give();
}

void StandToGather::showRing(bool shown) {
    if (kz::GameObject* holder = uiTimer.get())
        holder->setActive(shown);
    else
        warned_.warn(*this, kNoRingHolder, "uiTimer is not set; the ring does not show");
}
