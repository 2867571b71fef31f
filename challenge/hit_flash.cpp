/*
 * Runs the flash as a single routine that shows the image, lowers its alpha frame by frame and
 * hides it again.
 */
#include "challenge/hit_flash.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

void HitFlash::flash() {
    if (!image) {
        kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) + "\": HitFlash.image is not set");
        return;
    }
    // A fade left running would hide the image in the middle of the new flash.
    stopRoutine(fade_);
    fade_ = startRoutine(fade());
}

kz::Routine HitFlash::fade() {
    if (kz::Image* picture = image.get()) picture->gameObject().setActive(true);
    for (float elapsed = 0.0f; elapsed < kSeconds; elapsed += kz::Time::unscaledDeltaTime()) {
        // Halfway, at 0.2 seconds, this gives 0.5 * 0.5 = 0.25.
        setAlpha(kPeakAlpha * (1.0f - elapsed / kSeconds));
        co_await kz::nextFrame();
    }
    setAlpha(0.0f);
    if (kz::Image* picture = image.get()) picture->gameObject().setActive(false);
}

void HitFlash::setAlpha(float alpha) {
    if (kz::Image* picture = image.get()) picture->color.a = alpha;
}
