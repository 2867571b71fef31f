#include "challenge/maze/boss_fight_manager.h"

#include <string>

#include "challenge/quest_manager_sq.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/difficulty_level.h"
#include "shell/panel_helpers.h"

void BossFightManager::awake() {
    instance = this;
}

void BossFightManager::start() {
    sl = DifficultyLevel::stored();
    // The drop-down's levels 3 and 4 have no row; they hit as hard as level 2 so that the bosses can still be
    // beaten.
    damage = DifficultyLevel::byLevel(sl, kDamageByLevel, kDamageByLevel.back());

    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": BossFightManager.";
    if (!barKuzdra) kz::Log::error("maze", who + "barKuzdra is not set");
    if (!barVare) kz::Log::error("maze", who + "barVare is not set");
    if (!aI_MazeKUZDRA) kz::Log::error("maze", who + "aI_MazeKUZDRA is not set");
    if (!aI_MazeVARE) kz::Log::error("maze", who + "aI_MazeVARE is not set");
}

void BossFightManager::hitKuzdra() {
    hit(barKuzdra.get(), aI_MazeKUZDRA.get());
}

void BossFightManager::hitVare() {
    hit(barVare.get(), aI_MazeVARE.get());
}

void BossFightManager::hit(kz::Image* bar, AI_maze* boss) {
    if (!bar) return;
    bar->setFillAmount(bar->fillAmount() - damage);
    // Every hit on an empty bar runs the boss's death again, as the first did.
    if (bar->fillAmount() == 0.0f && boss) boss->deathAI();
    chekWin();
}

void BossFightManager::chekWin() {
    if (caught_) return;
    const kz::Image* kuzdra = barKuzdra.get();
    const kz::Image* vare = barVare.get();
    if (kuzdra && vare && kuzdra->fillAmount() == 0.0f && vare->fillAmount() == 0.0f)
        setShown(finishKT, true);
}

void BossFightManager::death() {
    caught_ = true;
    setShown(deathUI, true);
    setShown(playerUI, false);
    if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTexts(kPlayersLeftWhenCaught);
}
