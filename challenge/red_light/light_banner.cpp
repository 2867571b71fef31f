/*
 * Polls the quest every frame and shows one light; without a quest both stay hidden.
 */
#include "challenge/red_light/light_banner.h"

#include "shell/panel_helpers.h"

void LightBanner::update() {
    const QuestRedLight* quest = game.get();
    const bool looking = quest && quest->dollLooking();
    setShown(greenLight, quest && !looking);
    setShown(redLight, looking);
}
