/*
 * Settles an obstacle course once. A win and a death both go through end, which shows the panel,
 * hides the controls and stops the countdown and the player. Its result tells the caller whether
 * this call decided the course, and only then is the series informed.
 */
#include "challenge/platforms/platform_game.h"

#include <string>

#include "challenge/quest_manager_sq.h"
#include "challenge/timer_game.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shell/panel_helpers.h"

void PlatformGame::awake() {
    instance = this;
}

void PlatformGame::start() {
    // A scene missing a panel would end the course without a word, and without taking the life.
    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": PlatformGame.";
    if (!winUI) kz::Log::error("platforms", who + "winUI is not set");
    if (!deathUI) kz::Log::error("platforms", who + "deathUI is not set");
    if (!controller) kz::Log::error("platforms", who + "controller is not set");
}

// The volumes ignore entries silently when the link is missing, so this error at start is what
// reveals it.
void PlatformGame::requireGame(const kz::Behaviour& volume, const kz::Ref<PlatformGame>& gameScript,
                               std::string_view type) {
    if (!gameScript)
        kz::Log::error("platforms", "\"" + kz::World::pathOf(volume.gameObject()) +
                                        "\": " + std::string(type) + ".gameScript is not set");
}

void PlatformGame::winGame() {
    if (!end(winUI)) return;
    if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTexts(surv);
}

void PlatformGame::death() {
    if (!end(deathUI)) return;
    if (QuestManagerSq* series = QuestManagerSq::instance.get()) series->connectTextsGover();
}

bool PlatformGame::end(const kz::Ref<kz::GameObject>& panel) {
    if (over_) return false;
    // Set before the panel is shown, so an outcome arriving during the steps below is already
    // refused.
    over_ = true;
    setShown(panel, true);
    setShown(playerUI, false);
    // The timer and the controller are optional here: without either, the course still ends.
    if (timerGame* timer = timerGame::instance.get()) timer->stopTimer = true;
    if (ThirdPersonController* player = controller.get()) player->dontMove();
    return true;
}
