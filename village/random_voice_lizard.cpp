#include "village/random_voice_lizard.h"

#include "village/voice_lines.h"

void randomVoiceLizard::start() {
    // A period of 0 or less would say a line every frame.
    if (timer > 0.0f)
        startRoutine(idleLines());
    else
        warned_.warn(*this, kBadTimer, "randomVoiceLizard.timer must be above 0: no idle lines");
    if (startTalk) sayIdleLine();
}

void randomVoiceLizard::onDisable() {
    // Hiding the object ends the rest that would clear the flag; without this the pain lines stay silent.
    kikplay = false;
}

kz::Routine randomVoiceLizard::idleLines() {
    for (;;) {
        co_await kz::wait(timer);
        if (!kick) sayIdleLine();
    }
}

void randomVoiceLizard::sayIdleLine() {
    playRandomLine(aud.get(), voices, "randomVoiceLizard.voices", *this, warned_, kIdleLines);
}

void randomVoiceLizard::kickv() {
    if (kikplay) return;
    kick = true;
    kikplay = true;
    playRandomLine(aud.get(), voices_kick, "randomVoiceLizard.voices_kick", *this, warned_, kPainLines);
    startRoutine(painRest());
}

kz::Routine randomVoiceLizard::painRest() {
    co_await kz::wait(kPainRest);
    kikplay = false;
}
