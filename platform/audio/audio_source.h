#pragma once

#include <optional>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/vector3.h"

namespace kz {

// Which of the listener's channel volumes a source plays under: the player
// sets music apart from everything else.
enum class AudioChannel { Effects, Music };
KZ_ENUM(AudioChannel, Effects, Music)

// Plays clips from a scene object. Playback time is real time (a paused game
// keeps its sounds going), sped up or slowed down by the pitch.
class AudioSource : public Behaviour {
public:
    AudioClip clip;              // what Play plays
    float volume = 1.0f;         // [Limit: 0..1]; read clamped
    float pitch = 1.0f;          // playback speed: a clip lasts length / |pitch| seconds; 0 holds it
    bool loop = false;           // Play's clip starts over at its end
    bool playOnAwake = false;    // plays each time the source is enabled or its object shown
    bool mute = false;           // keeps playing, silently
    float spatialBlend = 0.0f;   // 0 sounds the same everywhere, 1 fades with distance from the listener
    float minDistance = 1.0f;    // full volume up to here, in scene units
    float maxDistance = 500.0f;  // no further fading beyond here
    AudioChannel channel = AudioChannel::Effects;

    // Starts `clip` from the beginning (again, when it is already playing).
    // A disabled source or one on a hidden object plays nothing and says so.
    void Play();
    // Holds every sound of this source where it is, one-shots included.
    void Pause();
    void UnPause();
    // Ends every sound of this source.
    void Stop();
    // Plays a clip over whatever is playing, at volume × volumeScale; one-shots
    // overlap each other and end by themselves.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    // Plays a clip once at a point of the scene, fading with distance, with no
    // source object of its own.
    static void PlayClipAtPoint(const AudioClip& clip, const Vector3& position, float volume = 1.0f);

    // Play's clip is sounding: started, not paused, not over (a one-shot alone is not).
    bool isPlaying() const { return main_.has_value() && !paused_; }
    // Play's clip or any one-shot is sounding.
    bool isSounding() const { return !paused_ && (main_.has_value() || !oneShots_.empty()); }
    // Seconds into Play's clip at pitch 1; 0 when it is not playing.
    float time() const { return main_ ? static_cast<float>(main_->cursor) : 0.0f; }
    // Sounds started (plays and one-shots) since the source was made.
    int playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    struct Sound {
        AudioClip clip;
        double cursor = 0.0;  // seconds into the clip
        float volumeScale = 1.0f;
    };

    bool canPlay(const char* what) const;
    // Moves the sounds on by `seconds` of real time; false once nothing is left.
    bool advance(double seconds);

    std::optional<Sound> main_;
    std::vector<Sound> oneShots_;
    bool paused_ = false;
    int playCount_ = 0;
};
KZ_FIELDS(AudioSource, clip, volume, pitch, loop, playOnAwake, mute, spatialBlend, minDistance, maxDistance,
          channel)
KZ_OPS(AudioSource, Play, Pause, UnPause, Stop)

}  // namespace kz
