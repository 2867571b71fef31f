/*
 * Keeps the playback state of one source: a main sound and a list of overlapping one-shots, each
 * with a cursor in clip seconds. Play and PlayOneShot fill these and register the source with the
 * world's AudioSystem, whose advance moves the cursors on and drops the source once nothing is
 * left.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace kz {

namespace {
// Float frame times add up a little short of exact clip lengths.
constexpr double kEndSlack = 1e-6;

bool over(const AudioClip& clip, double cursor) {
    return cursor >= clip.length() - kEndSlack;
}
}  // namespace

bool AudioSource::canPlay(const char* what) const {
    if (enabled() && gameObject().activeInHierarchy()) return true;
    Log::warning("audio", std::string(what) + ": the audio source on \"" + World::pathOf(gameObject()) +
                              "\" is disabled or hidden and cannot play");
    return false;
}

void AudioSource::Play() {
    if (!clip || !canPlay("Play")) return;
    main_ = Sound{clip, 0.0, 1.0f};
    paused_ = false;
    ++playCount_;
    gameObject().world().service<AudioSystem>().track(*this);
}

void AudioSource::Pause() {
    // An idle source stays unpaused; otherwise a later PlayOneShot, which does not clear the flag,
    // would be held at its start.
    paused_ = main_.has_value() || !oneShots_.empty();
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::warning("audio", "PlayOneShot on \"" + World::pathOf(gameObject()) + "\" was given no clip");
        return;
    }
    if (!canPlay("PlayOneShot")) return;
    oneShots_.push_back(Sound{oneShot, 0.0, std::max(volumeScale, 0.0f)});
    ++playCount_;
    gameObject().world().service<AudioSystem>().track(*this);
}

void AudioSource::PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume) {
    World* world = World::current();
    if (!clip || !world) return;
    world->service<AudioSystem>().playAtPoint(clip, position, volume);
}

void AudioSource::onEnable() {
    if (playOnAwake) Play();
}

void AudioSource::onDisable() {
    Stop();
}

bool AudioSource::advance(double seconds) {
    // Returning true keeps a paused source on the system's list, so UnPause need not register it
    // again.
    if (paused_) return true;
    const double step = seconds * std::abs(pitch);
    if (main_) {
        main_->cursor += step;
        const double length = main_->clip.length();
        if (over(main_->clip, main_->cursor)) {
            // Whole lengths are taken off, so a step longer than the clip still lands inside it:
            // length 2, cursor 5 gives 5 - 2 * 2 = 1. A cursor within the slack of the end counts
            // as a full pass, and max stops that from going below zero.
            if (loop && length > kEndSlack)
                main_->cursor =
                    std::max(0.0, main_->cursor - length * std::floor((main_->cursor + kEndSlack) / length));
            else
                main_.reset();
        }
    }
    for (Sound& s : oneShots_) s.cursor += step;
    std::erase_if(oneShots_, [](const Sound& s) { return over(s.clip, s.cursor); });
    return main_.has_value() || !oneShots_.empty();
}

}  // namespace kz
