/*
 * Plays a numbered line with its subtitle, while one polling routine matches the animation to the
 * voice and hides the subtitle once the sound has stopped. PlayAudioTalk() records the line in
 * indexText, which talkChek() reads to find the subtitle to hide.
 */
#include "village/talk_controller.h"

#include <string>

#include "village/list_index.h"

namespace {
enum Problem { kNoVoice, kNoAnimator, kNoLine, kNoSubtitle };
}  // namespace

void talkController::start() {
    if (startTalking) PlayAudioTalk(0);
}

void talkController::PlayAudioTalk(int index) {
    if (!inList(talk_clips, index)) {
        warned_.warn(*this, kNoLine,
                     "talkController: line " + std::to_string(index) + " asked for, but talk_clips has " +
                         std::to_string(talk_clips.size()) + "; ignored");
        return;
    }
    // Without a voice the subtitle is still shown, but the next check hides it, since talking is
    // then false.
    if (kz::AudioSource* voice = aud.get()) {
        voice->clip = talk_clips[static_cast<size_t>(index)];
        voice->Play();
    } else {
        warned_.warn(*this, kNoVoice, "talkController: aud is not set; the lines are not heard");
    }
    indexText = index;
    if (!noText) {
        if (kz::GameObject* subtitle = entryAt(texts, index))
            subtitle->setActive(true);
        else
            warned_.warn(*this, kNoSubtitle,
                         "talkController: line " + std::to_string(index) + " has no subtitle in texts");
    }
    watchVoice();
}

void talkController::watchVoice() {
    // The loop in talkChek() has no end of its own, so later lines share the running routine and a
    // new one starts only if that was stopped.
    if (!isRoutineRunning(checker_)) checker_ = startRoutine(talkChek());
}

kz::Routine talkController::talkChek() {
    for (;;) {
        // The wait comes first, so the animation and the subtitle can lag behind the sound by
        // about kCheckInterval.
        co_await kz::wait(kCheckInterval);
        const kz::AudioSource* voice = aud.get();
        const bool talking = voice && voice->isPlaying();
        if (kz::Animator* animator = talkAnimator.get())
            animator->Play(talking ? "talk" : "idle");
        else
            warned_.warn(*this, kNoAnimator,
                         "talkController: talkAnimator is not set; the character does not move");
        // The subtitle's own absence was reported when its line started.
        if (kz::GameObject* subtitle = entryAt(texts, indexText); subtitle && !talking && !noText)
            subtitle->setActive(false);
    }
}
