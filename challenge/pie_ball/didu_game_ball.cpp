#include "challenge/pie_ball/didu_game_ball.h"

#include "platform/core/world.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"

void DiduGameBall::start() {
    // The hand shows what the player carries, whatever the scene left shown.
    setShown(pieHand, isgive);
}

void DiduGameBall::onTriggerEnter(kz::Collider& other) {
    // A full hand leaves further pies on the field; a pie a bot took in the same step is gone.
    kz::GameObject& pie = other.gameObject();
    if (isgive || !pie.compareTag(Tags::kPie) || pie.destroyed()) return;
    setShown(pieHand, true);
    isgive = true;
    kz::Destroy(&pie);
}

void DiduGameBall::goal() {
    isgive = false;
    setShown(pieHand, false);
}
