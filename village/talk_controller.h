#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// A character who speaks recorded lines with subtitles. While its voice plays it shows the "talk" state, then
// "idle", and the subtitle of the line playing goes when the line ends. A subtitle of an earlier line cut
// short by a new one stays up: only the line playing is watched.
class talkController : public kz::Behaviour {
public:
    // Seconds of scaled time between two looks at the voice.
    static constexpr float kCheckInterval = 0.1f;

    kz::Ref<kz::AudioSource> aud;                // scene-set: the voice
    kz::Ref<kz::Animator> talkAnimator;          // scene-set: states "talk" and "idle"
    std::vector<kz::AudioClip> talk_clips;       // scene-set: the lines
    std::vector<kz::Ref<kz::GameObject>> texts;  // scene-set: their subtitles, by the same index
    bool noText = false;                         // scene-set: no subtitles at all
    bool startTalking = false;                   // scene-set: says line 0 on the first frame
    int indexText = 0;                           // the line playing

    void start() override;

    // Says line `index` [Limit: 0..talk_clips size - 1]: its clip plays and its subtitle shows.
    void PlayAudioTalk(int index);

private:
    // One watcher per character, however many lines are started.
    void watchVoice();
    kz::Routine talkChek();

    kz::RoutineHandle checker_;
    WarnedOnce warned_;
};
KZ_FIELDS(talkController, aud, talkAnimator, talk_clips, texts, noText, startTalking, indexText)
KZ_OPS(talkController, PlayAudioTalk)
