#include "shell/connect_kt.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/difficulty_level.h"

void ConnectKT::start() {
    sl = DifficultyLevel::stored();
    // Levels 3 and 4 come from the drop-down; a scene without objects for them shows nothing.
    if (sl < 0 || sl >= static_cast<int>(kt.size()) || !kt[sl]) {
        kz::Log::warning("scene", "\"" + kz::World::pathOf(gameObject()) +
                                      "\": ConnectKT.kt has no object for level " + std::to_string(sl) +
                                      "; nothing shown");
        return;
    }
    kt[sl]->setActive(true);
}
