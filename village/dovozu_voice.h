#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// Dovozu's comments on the player's hits: a request is answered 3 s later, one time in two, and further
// requests are ignored until 6 s after it.
class DovozuVoice : public kz::Behaviour {
public:
    static inline kz::Ref<DovozuVoice> instance;

    // Seconds of scaled time before the line, and after it until the next request is heard.
    static constexpr float kDelay = 3.0f;
    static constexpr float kRest = 3.0f;
    // A roll of [0, 10) above this says the line.
    static constexpr int kRollAbove = 4;

    kz::Ref<kz::AudioSource> aud;      // scene-set
    std::vector<kz::AudioClip> clips;  // scene-set
    bool start = false;                // a request is pending or resting

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    // Asks for a random line (a pursuer hit, a survival enemy killed).
    void audPlay();

private:
    kz::Routine audstart();

    WarnedOnce warned_;
};
KZ_FIELDS(DovozuVoice, aud, clips, start)
KZ_OPS(DovozuVoice, audPlay)
