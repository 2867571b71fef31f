#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"
#include "scene/tag_trigger.h"

// Reziveved's corner: while the village is calm (the bar below the aggressive mark) each visit of the
// player gets an angry line, and from the seventh on his quest offer. The background speech is muted
// while he talks.
class DiduQuestTrig : public TagTrigger {
public:
    // Angry visits before the offer.
    static constexpr int kAngryVisits = 6;
    // The background speech's volume while Reziveved is silent.
    static constexpr float kVoiceVolume = 0.7f;

    int x = 0;                                 // visits counted so far
    kz::Ref<kz::GameObject> questUI;           // scene-set: the quest offer
    kz::Ref<kz::AudioSource> aud;              // scene-set: Reziveved's speech
    std::vector<kz::AudioClip> clipAggresive;  // scene-set: angry lines
    kz::AudioClip clipFunny;                   // scene-set: the offer's line
    kz::Ref<kz::AudioSource> voice;            // scene-set: background speech

    DiduQuestTrig();

    void update() override;

    // The player refuses the offer: Reziveved's death screen.
    void NO();

protected:
    void entered(kz::Collider& other) override;

private:
    enum Problem { kNoSpeech, kNoDeathScreens };

    WarnedOnce warned_;
};
KZ_FIELDS(DiduQuestTrig, x, questUI, aud, clipAggresive, clipFunny, voice)
KZ_OPS(DiduQuestTrig, NO)
