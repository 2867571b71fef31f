#pragma once

#include "platform/audio/audio_clip.h"
#include "player/trevik/player_data.h"

namespace Trevik {

class Player;
class PlayerStateMachine;
class TrevikPlayerRotation;

// One state of the player's state machine; plain object owned by the machine.
class PlayerState {
public:
    PlayerState(Player& player, PlayerStateMachine& stateMachine, const PlayerData& playerData,
                TrevikPlayerRotation& playerRotation)
        : player(player),
          stateMachine(stateMachine),
          playerData(playerData),
          playerRotation(playerRotation) {}
    virtual ~PlayerState() = default;
    PlayerState(const PlayerState&) = delete;
    PlayerState& operator=(const PlayerState&) = delete;

    // Whether the machine may change to this state now.
    virtual bool IsChanged() const { return true; }
    virtual void Enter() {}
    virtual void Exit() {}
    // Once a frame while current, before the movement moves the capsule.
    virtual void Update() {}

    // Plays `audioClip` once over whatever the player's audio source plays; an empty clip plays nothing.
    void PlaySound(const kz::AudioClip& audioClip) const;

protected:
    Player& player;
    PlayerStateMachine& stateMachine;
    const PlayerData& playerData;
    TrevikPlayerRotation& playerRotation;
};

}  // namespace Trevik
