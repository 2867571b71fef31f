/*
 * Joins the names of the empty references with commas into one warning, and stays silent when all
 * are set.
 */
#include "village/scene_ref.h"

#include <string>

#include "player/player_warning.h"

void warnUnset(const kz::Component& who, std::initializer_list<NamedObject> fields) {
    std::string unset;
    for (const auto& [name, set] : fields)
        if (!set) unset += (unset.empty() ? "" : ", ") + std::string(name);
    if (!unset.empty()) playerWarning(who, unset + " not set; those steps are skipped");
}
