/*
 * Gives game code static access to the sound settings held by the AudioSystem of the current
 * world, and registers listener components with that service. Without a current world, the getters
 * report full volume and not paused, and the setters do nothing.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"

namespace kz {

float AudioListener::volume() {
    World* world = World::current();
    return world ? world->service<AudioSystem>().listenerVolume() : 1.0f;
}

void AudioListener::setVolume(float volume) {
    if (World* world = World::current()) world->service<AudioSystem>().setListenerVolume(volume);
}

float AudioListener::channelVolume(AudioChannel channel) {
    World* world = World::current();
    return world ? world->service<AudioSystem>().channelVolume(channel) : 1.0f;
}

void AudioListener::setChannelVolume(AudioChannel channel, float volume) {
    if (World* world = World::current()) world->service<AudioSystem>().setChannelVolume(channel, volume);
}

bool AudioListener::pause() {
    World* world = World::current();
    return world && world->service<AudioSystem>().paused();
}

void AudioListener::setPause(bool paused) {
    if (World* world = World::current()) world->service<AudioSystem>().setPaused(paused);
}

// Uses the world that owns this object, not World::current(), so onDisable() removes the listener
// from the service of its own world.
void AudioListener::onEnable() {
    gameObject().world().service<AudioSystem>().addListener(*this);
}

void AudioListener::onDisable() {
    gameObject().world().service<AudioSystem>().removeListener(*this);
}

}  // namespace kz
