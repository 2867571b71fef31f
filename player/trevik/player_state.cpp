/*
 * Gives the states a one-shot sound through the player's audio source; without a source nothing is
 * played.
 */
#include "player/trevik/player_state.h"

#include "platform/audio/audio_source.h"
#include "player/trevik/player.h"

namespace Trevik {

void PlayerState::PlaySound(const kz::AudioClip& audioClip) const {
    if (!audioClip) return;
    if (kz::AudioSource* source = player.audioSource()) source->PlayOneShot(audioClip);
}

}  // namespace Trevik
