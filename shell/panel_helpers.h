#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// Small scene edits the menus share; each tolerates a reference the scene left unset.

void setShown(const kz::Ref<kz::GameObject>& object, bool shown);
void showNumber(const kz::Ref<kz::TextGraphic>& label, int value);
// The first `lives` hearts shown, the rest hidden.
void drawHearts(const std::vector<kz::Ref<kz::GameObject>>& hearts, int lives);
// A life bought with a video, as the menu and the series grant it: one more stored life, the retry
// button back in place of the reward button, and no second video for this series.
void grantVideoLife(int& lives, const kz::Ref<kz::GameObject>& retryButton, const kz::Ref<kz::GameObject>& rewardButton);
