/*
 * Puts the path of the component's object in front of a message and logs it under "player".
 */
#include "player/player_warning.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

void playerWarning(const kz::Component& who, std::string_view message) {
    kz::Log::warning("player", "\"" + kz::World::pathOf(who.gameObject()) + "\": " + std::string(message));
}
