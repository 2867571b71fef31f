#pragma once

#include "platform/assets/data_asset.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "player/trevik/player_states.h"

namespace Trevik {

// How the first-person player moves, kept in a data file
// (assets/data/trevik_player.json) that the player names.
struct PlayerData {
    PlayerStates AvailablePlayerStates = PlayerStates::Move;
    float WalkSpeed = 0.0f;         // units per second
    float Gravity = 0.0f;           // units per second squared, taken off the vertical speed
    bool AirControl = false;        // turning in the air turns the flight
    float RunSpeed = 0.0f;          // units per second
    float JumpForce = 0.0f;         // upward speed at take-off, units per second
    kz::AudioClip JumpSFX;          // may be empty
    float UnderRayDistance = 0.1f;  // length of the ground ray under the capsule, units [Limit: >= 0]
};
KZ_FIELDS(PlayerData, AvailablePlayerStates, WalkSpeed, Gravity, AirControl, RunSpeed, JumpForce, JumpSFX,
          UnderRayDistance)
KZ_DATA_ASSET(PlayerData)

}  // namespace Trevik
