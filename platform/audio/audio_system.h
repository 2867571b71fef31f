#pragma once

#include <array>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/core/world.h"

namespace kz {

class AudioListener;

// One sound as a mixer plays it this frame.
struct MixVoice {
    AudioClip clip;
    double cursor = 0.0;  // seconds into the clip
    float pitch = 1.0f;   // playback speed; negative plays backwards
    bool loop = false;
    float gain = 1.0f;  // volume, listener volume and distance together, [0, 1]
    float pan = 0.0f;   // -1 left .. 1 right of the listener
};

// The world's sound: keeps every playing sound's time, advancing it by the
// frame's real time after the animators (frame step 6). Headless, that is all
// it does; a mixer reads voices() to produce the sound.
class AudioSystem final : public WorldSystem {
public:
    static constexpr int kOrder = 500;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    float listenerVolume() const { return volume_; }
    void setListenerVolume(float volume);
    float channelVolume(AudioChannel channel) const { return channels_[static_cast<size_t>(channel)]; }
    void setChannelVolume(AudioChannel channel, float volume);
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    void playAtPoint(const AudioClip& clip, const Vector3& position, float volume);
    // Everything sounding now (paused sounds are left out).
    std::vector<MixVoice> voices() const;

    void advance() override;

private:
    friend class AudioSource;
    friend class AudioListener;
    struct PointSound {
        AudioClip clip;
        Vector3 position;
        float volume = 1.0f;
        double cursor = 0.0;
    };
    struct Placement {
        Vector3 position;
        float spatialBlend;
        float minDistance;
        float maxDistance;
    };

    void track(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    void mixPlacement(MixVoice& voice, const Placement& where) const;

    World& world_;
    std::vector<Ref<AudioSource>> sounding_;
    std::vector<PointSound> points_;
    std::vector<Ref<AudioListener>> listeners_;
    float volume_ = 1.0f;
    std::array<float, 2> channels_{1.0f, 1.0f};  // by AudioChannel
    bool paused_ = false;
};

}  // namespace kz
