#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// A pursuer's voice: an idle line every `timer` seconds, and a pain line when it is knocked down (at
// most one every 4 s); idle lines are muted from a knockdown until the pursuer gets up.
class randomVoiceLizard : public kz::Behaviour {
public:
    // Seconds of scaled time a pain line keeps the next one back.
    static constexpr float kPainRest = 4.0f;

    kz::Ref<kz::AudioSource> aud;            // scene-set
    std::vector<kz::AudioClip> voices;       // scene-set: idle lines
    std::vector<kz::AudioClip> voices_kick;  // scene-set: pain lines
    float timer = 10.0f;                     // scene-set: seconds between idle lines [> 0]
    bool startTalk = false;                  // scene-set: one idle line at once on the first frame
    bool kick = false;                       // idle lines are muted (knocked down)
    bool kikplay = false;                    // a pain line was said less than kPainRest ago

    void start() override;
    void onDisable() override;

    // Says a pain line unless one was said less than kPainRest ago, and mutes the idle lines.
    void kickv();

private:
    enum Problem { kIdleLines, kPainLines, kBadTimer };

    kz::Routine idleLines();
    kz::Routine painRest();
    void sayIdleLine();

    WarnedOnce warned_;
};
KZ_FIELDS(randomVoiceLizard, aud, voices, voices_kick, timer, startTalk, kick, kikplay)
KZ_OPS(randomVoiceLizard, kickv)
