/*
 * Trades one potato for one peeled potato after a delay. The potato is taken at once and iscan
 * blocks further uses until peel gives the result.
 */
#include "village/potato_interact.h"

#include "platform/audio/audio_source.h"

void PotatoInteract::onEnable() {
    // A restarted peel waits the full kPeelSeconds again; the potato is not taken a second time.
    if (cut(peel_)) begin(peel_, peel());
}

void PotatoInteract::Interact() {
    if (!iscan) return;
    if (held(kPotatoSlot) <= 0) {
        showHint(textPods, "textPods", {textPods});
        return;
    }
    play(bucketAnim, "chistka", "bucketAnim");
    take(kPotatoSlot);
    if (auto* scrape = gameObject().getComponent<kz::AudioSource>())
        scrape->Play();
    else
        warnOnce("AudioSource", "has no AudioSource of its own; peeling is silent");
    iscan = false;
    begin(peel_, peel());
}

kz::Routine PotatoInteract::peel() {
    co_await kz::wait(kPeelSeconds);
    peel_.pending = false;
    iscan = true;
    give(kPeeledSlot, 1);
}
