#include "village/dovozu_voice.h"

#include "platform/core/random.h"
#include "village/voice_lines.h"

void DovozuVoice::awake() {
    instance = this;
}

void DovozuVoice::onDisable() {
    // Hiding the object ends the routine that would clear the flag; without this Dovozu stays silent.
    start = false;
}

void DovozuVoice::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void DovozuVoice::audPlay() {
    if (start) return;
    startRoutine(audstart());
}

kz::Routine DovozuVoice::audstart() {
    start = true;
    co_await kz::wait(kDelay);
    if (kz::Random::Range(0, 10) > kRollAbove)
        playRandomLine(aud.get(), clips, "DovozuVoice.clips", *this, warned_, 0);
    co_await kz::wait(kRest);
    start = false;
}
