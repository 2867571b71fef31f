#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// Shows or hides every object of a scene-set list; empty entries are skipped.
void setAllActive(const std::vector<kz::Ref<kz::GameObject>>& objects, bool active);
