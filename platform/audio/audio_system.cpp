/*
 * Moves a world's playing sounds on and turns them into voices for a mixer. Sources enter through
 * track, clips without a source through playAtPoint; advance adds the unscaled frame time to both
 * and drops what has ended. For each sound, voices multiplies its own, its channel's and the
 * master volume, then mixPlacement applies distance and pan relative to the listener added last.
 * The global pause halts advance and makes voices return nothing, while every cursor keeps its
 * place.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace kz {

namespace {
constexpr double kEndSlack = 1e-6;
// Clips played at a point fade like a fully positional source with default distances.
constexpr float kPointMinDistance = 1.0f;
constexpr float kPointMaxDistance = 500.0f;
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {
    world_.addSystem(*this, kOrder);
}

AudioSystem::~AudioSystem() {
    world_.removeSystem(*this);
}

void AudioSystem::setListenerVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
}

void AudioSystem::setChannelVolume(AudioChannel channel, float volume) {
    channels_[static_cast<size_t>(channel)] = Mathf::Clamp01(volume);
}

void AudioSystem::track(AudioSource& source) {
    Ref<AudioSource> ref(source);
    // A source is listed once however many sounds it starts; a second entry would advance its
    // cursors twice a frame.
    if (std::find(sounding_.begin(), sounding_.end(), ref) == sounding_.end()) sounding_.push_back(ref);
}

void AudioSystem::playAtPoint(const AudioClip& clip, const Vector3& position, float volume) {
    points_.push_back({clip, position, Mathf::Clamp01(volume), 0.0});
}

void AudioSystem::addListener(AudioListener& listener) {
    // Removing first puts a listener that is added again at the back, the place mixPlacement
    // reads.
    removeListener(listener);
    listeners_.emplace_back(listener);
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

void AudioSystem::advance() {
    if (paused_) return;
    const double seconds = Time::unscaledDeltaTime();
    // Stopped, silent and destroyed sources leave the list.
    std::erase_if(sounding_, [&](const Ref<AudioSource>& s) { return !s || !s->advance(seconds); });
    for (PointSound& p : points_) p.cursor += seconds;
    std::erase_if(points_, [](const PointSound& p) { return p.cursor >= p.clip.length() - kEndSlack; });
}

void AudioSystem::mixPlacement(MixVoice& voice, const Placement& where) const {
    AudioListener* listener = listeners_.empty() ? nullptr : listeners_.back().get();
    const float blend = Mathf::Clamp01(where.spatialBlend);
    if (!listener || blend <= 0.0f) return;
    const Transform& ear = listener->transform();
    const Vector3 offset = where.position - ear.position();
    const float distance = offset.magnitude();
    // The lower bound keeps a minDistance of 0 from giving 0 / 0 when the sound sits on the
    // listener.
    const float nearest = std::max(where.minDistance, 1e-3f);
    // Inverse-distance fading between the two distances.
    const float rolloff = nearest / std::clamp(distance, nearest, std::max(nearest, where.maxDistance));
    // With minDistance 2, distance 8 and blend 0.5, rolloff is 2 / 8 = 0.25 and the gain is
    // multiplied by 0.625.
    voice.gain *= Mathf::Lerp(1.0f, rolloff, blend);
    // At the listener's own position there is no direction to normalise, so pan stays centred.
    if (distance > 1e-5f) voice.pan = blend * Vector3::Dot(offset / distance, ear.right());
}

std::vector<MixVoice> AudioSystem::voices() const {
    std::vector<MixVoice> out;
    if (paused_) return out;
    for (const Ref<AudioSource>& ref : sounding_) {
        const AudioSource* s = ref.get();
        if (!s || s->paused_) continue;
        const float gain = s->mute ? 0.0f : Mathf::Clamp01(s->volume) * volume_ * channelVolume(s->channel);
        const Placement where{s->transform().position(), s->spatialBlend, s->minDistance, s->maxDistance};
        auto add = [&](const AudioSource::Sound& sound, bool loops) {
            // The clamp comes after the scale because volumeScale may exceed 1: gain 0.5 at scale
            // 3 gives 1, not 1.5.
            MixVoice v{sound.clip, sound.cursor, s->pitch, loops, Mathf::Clamp01(gain * sound.volumeScale),
                       0.0f};
            mixPlacement(v, where);
            out.push_back(std::move(v));
        };
        if (s->main_) add(*s->main_, s->loop);
        for (const AudioSource::Sound& sound : s->oneShots_) add(sound, false);
    }
    for (const PointSound& p : points_) {
        MixVoice v{p.clip, p.cursor, 1.0f, false, p.volume * volume_ * channelVolume(AudioChannel::Effects), 0.0f};
        mixPlacement(v, {p.position, 1.0f, kPointMinDistance, kPointMaxDistance});
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace kz
