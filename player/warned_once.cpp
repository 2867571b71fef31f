/*
 * Keeps one bit per problem number: problem 3 tests and sets mask value 8, whatever the message.
 */
#include "player/warned_once.h"

#include <cassert>

#include "player/player_warning.h"

void WarnedOnce::warn(const kz::Component& who, int problem, std::string_view message) {
    assert(problem >= 0 && problem < 32);
    const unsigned bit = 1u << problem;
    if (logged_ & bit) return;
    logged_ |= bit;
    playerWarning(who, message);
}
