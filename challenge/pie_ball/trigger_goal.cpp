/*
 * Turns a carrier entering the zone into a point: the tag picks bot or player, and the carrier's
 * own flag must say it holds a pie. The score goes to the current match, or nowhere if there is
 * none.
 */
#include "challenge/pie_ball/trigger_goal.h"

#include "challenge/pie_ball/ai_backet.h"
#include "challenge/pie_ball/didu_game_ball.h"
#include "challenge/pie_ball/quest4_manager.h"
#include "platform/core/game_object.h"
#include "shell/tags.h"

void triggerGoal::onTriggerEnter(kz::Collider& other) {
    const kz::GameObject& entering = other.gameObject();
    if (entering.compareTag(Tags::kBot)) {
        AI_Backet* bot = entering.getComponentInParent<AI_Backet>();
        if (!bot || !bot->isGivePie) return;
        score();
        bot->pieGoal();
        return;
    }
    if (entering.compareTag(Tags::kPlayer1)) {
        DiduGameBall* player = entering.getComponentInParent<DiduGameBall>();
        if (!player || !player->isgive) return;
        // This clears isgive, so another entry scores nothing until the player picks up a new pie.
        player->goal();
        score();
    }
}

void triggerGoal::score() const {
    Quest4Manager* match = Quest4Manager::instance.get();
    if (!match) return;
    if (goal1) match->scoreAdd1();
    if (goal2) match->scoreAdd2();
}
