/*
 * Builds the log warnings for half-wired scene objects: warnUnset gathers the missing names into
 * one message, and nightsWarning puts the object's path in front.
 */
#include "survival/nights/night_checks.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

void nightsWarning(const kz::Component& who, std::string_view message) {
    kz::Log::warning("nights", "\"" + kz::World::pathOf(who.gameObject()) + "\": " + std::string(message));
}

void warnUnset(const kz::Component& who, std::string_view type, std::initializer_list<SceneRef> refs) {
    std::string missing;
    // The separator goes before every name but the first: with a and c unset the text is "a, c".
    for (const SceneRef& ref : refs)
        if (!ref.set) missing += (missing.empty() ? "" : ", ") + std::string(ref.name);
    if (missing.empty()) return;
    nightsWarning(who, std::string(type) + " has no " + missing + "; those steps are skipped");
}
