#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// What the quest board and its tasks do to the spots, patches and targets of a quest.

// Enables or disables the box collider of the object (other colliders it carries are left alone): a piece
// takes part only while its box collider is on.
void setBoxCollider(kz::GameObject& piece, bool enabled);
// Whether the object's box collider is on (a used piece's is off).
bool boxColliderOn(const kz::GameObject& piece);
// Shows every piece of the list and turns its box collider on; empty entries are skipped.
void armPieces(const std::vector<kz::Ref<kz::GameObject>>& pieces);
// Plays the audio source on the component's own object, if it has one.
void playOwnSound(const kz::Component& owner);
// A count has met its target; a target of 0 or less counts as 1.
bool targetReached(int count, int target);
