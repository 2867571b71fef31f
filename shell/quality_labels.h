#pragma once

#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// What the menu's quality list and the graphics panel share: one label per quality level,
// the chosen one red and the rest white.

// Stores `level` under "quality", selects its preset (clamped into the presets) and marks
// its label. A level with no label in the list marks none.
void chooseQuality(const std::vector<kz::Ref<kz::TextGraphic>>& labels, int level);
// One warning per label the scene left unset, naming the owner and the field.
void warnUnsetLabels(const kz::GameObject& owner, std::string_view field,
                     const std::vector<kz::Ref<kz::TextGraphic>>& labels);
