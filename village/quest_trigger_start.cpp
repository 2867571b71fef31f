#include "village/quest_trigger_start.h"

#include "player/first_person_controller.h"
#include "player/player_warning.h"
#include "shell/tags.h"
#include "village/quest_manager.h"

QuestTriggerStart::QuestTriggerStart() : TagTrigger(Tags::kPlayer1) {}

void QuestTriggerStart::entered(kz::Collider&) {
    QuestManager* board = QuestManager::instance.get();
    if (!board) return playerWarning(*this, "the player walked in but the scene has no QuestManager");
    // A marker left shown by the scene while another quest runs starts nothing and stays.
    if (board->questRunning()) return;
    board->startQuest(iscontroller ? 1 : 0);
    if (FirstPersonController* player = FirstPersonController::instance.get()) player->ControllerDontMove();
    gameObject().setActive(false);
}
