#pragma once

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"

namespace kz {

// Where the player hears from (usually on the main camera; the one enabled
// last wins), and the volume of everything the game plays.
class AudioListener : public Behaviour {
public:
    // Master volume [Limit: 0..1]; 0 mutes every sound, playing ones included.
    static float volume();
    static void setVolume(float volume);
    // A channel's volume [Limit: 0..1], under the master volume; point sounds are effects.
    static float channelVolume(AudioChannel channel);
    static void setChannelVolume(AudioChannel channel, float volume);
    // Holds every sound of the game where it is (a phone call, the app sent to the background).
    static bool pause();
    static void setPause(bool paused);

    void onEnable() override;
    void onDisable() override;
};
KZ_FIELDS(AudioListener)
KZ_STATIC_OPS(AudioListener, setVolume, setPause)

}  // namespace kz
