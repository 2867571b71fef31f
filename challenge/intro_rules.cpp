/*
 * Shows the localised lines one after another, each for secondsPerLine, with a separate mumble()
 * routine running beside it. Reading to the end and skip() both close through finish(), whose
 * finished flag makes a later skip() do nothing and stops a mumble before its next syllable.
 */
#include "challenge/intro_rules.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "shell/localization.h"

namespace {
// Roughly one syllable per this many characters of the line, within bounds that keep it a voice.
constexpr int kCharactersPerSyllable = 9;
constexpr int kFewestSyllables = 2;
constexpr int kMostSyllables = 8;
}  // namespace

void IntroRules::start() {
    startRoutine(read());
}

kz::Routine IntroRules::read() {
    for (line = 0; line < static_cast<int>(lines.size()); ++line) {
        const std::string text = Localization::Find(lines[static_cast<size_t>(line)]);
        if (kz::TextGraphic* label = subtitle.get()) label->text = text;
        // size() counts bytes: 45 of them give 45 / 9 = 5 syllables, while 10 give 1, raised to 2.
        const int syllables = std::clamp(static_cast<int>(text.size()) / kCharactersPerSyllable, kFewestSyllables,
                                         kMostSyllables);
        startRoutine(mumble(syllables));
        co_await kz::wait(secondsPerLine);
    }
    finish();
}

kz::Routine IntroRules::mumble(int syllables) {
    for (int i = 0; i < syllables && !finished; ++i) {
        if (kz::AudioSource* source = voice.get()) {
            // A slightly different pitch each time reads as speech rather than a beep.
            source->pitch = kz::Random::Range(0.8f, 1.25f);
            source->PlayOneShot(source->clip);
        }
        co_await kz::wait(kSyllable);
    }
}

void IntroRules::skip() {
    if (finished) return;
    // Without this read() would wake after the skip, put the next line on the cleared subtitle and
    // run finish() again.
    stopAllRoutines();
    finish();
}

void IntroRules::finish() {
    finished = true;
    // The same value the loop in read() ends on, so both endings leave line alike.
    line = static_cast<int>(lines.size());
    if (kz::TextGraphic* label = subtitle.get()) label->text.clear();
    for (auto& object : hideAtEnd)
        if (object) object->setActive(false);
    for (auto& object : showAtEnd)
        if (object) object->setActive(true);
}
