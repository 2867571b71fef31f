#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The start of a new series: Kuzdra reads out the rules, one subtitle line after another over his mumbling
// voice, and then the way on opens. A skip button jumps to the end.
class IntroRules : public kz::Behaviour {
public:
    // Seconds between two mumbled syllables.
    static constexpr float kSyllable = 0.32f;

    std::vector<std::string> lines;                  // scene-set: localisation keys, in reading order
    kz::Ref<kz::TextGraphic> subtitle;               // scene-set: where the line shows
    kz::Ref<kz::AudioSource> voice;                  // scene-set: one syllable of Kuzdra's voice
    float secondsPerLine = 3.5f;                     // scene-set: scaled seconds each line stays
    std::vector<kz::Ref<kz::GameObject>> showAtEnd;  // scene-set: the open door and its trigger
    std::vector<kz::Ref<kz::GameObject>> hideAtEnd;  // scene-set: the closed door, the skip button
    int line = -1;                                   // the line showing now, from 0; -1 before the first
    bool finished = false;

    void start() override;
    void skip();

private:
    kz::Routine read();
    kz::Routine mumble(int syllables);
    void finish();
};
KZ_FIELDS(IntroRules, lines, subtitle, voice, secondsPerLine, showAtEnd, hideAtEnd, line, finished)
KZ_OPS(IntroRules, skip)
