#include "challenge/honeycomb/soty_game.h"

#include <algorithm>

#include "challenge/quest_manager_sq.h"
#include "challenge/timer_game.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shell/difficulty_level.h"
#include "shell/panel_helpers.h"

namespace {

// Zone widths as fractions of indexSL: the first zone, then after each good tap a wide or a narrow one.
struct WidthRange {
    float min, max;
};
constexpr WidthRange kFirstZone = {0.1f, 0.15f};
constexpr WidthRange kWideZone = {0.1f, 0.2f};
constexpr WidthRange kNarrowZone = {0.08f, 0.13f};
// Four rolls in ten of [0, 10) are 6 or more: a wide zone.
constexpr int kZoneRollRange = 10;
constexpr int kWideZoneFrom = 6;
// Where a new zone's centre may fall along the bar (its local z).
constexpr float kZoneNearest = -1.55f;
constexpr float kZoneFarthest = -0.3f;
// The zone's fixed height and depth.
constexpr float kZoneHeight = 0.402f;
constexpr float kZoneDepth = 0.634f;

}  // namespace

void SotyGame::awake() {
    instance = this;
}

void SotyGame::start() {
    sl = DifficultyLevel::stored();
    indexSL = DifficultyLevel::byLevel(sl, kWidthByLevel, indexSL);
    setZoneWidth(kz::Random::Range(indexSL * kFirstZone.min, indexSL * kFirstZone.max));
    // Hiding the field on a loss would end the routine that brings up the fail panel.
    if (game && transform().isChildOf(game->transform()))
        kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) +
                                       "\": SotyGame.game holds the SotyGame itself; a loss would never show "
                                       "its fail panel");
}

void SotyGame::update() {
    // The needle's step is per frame, so a paused game must hold it by hand.
    if (kz::Time::timeScale() == 0.0f || !igla || currentWayp >= static_cast<int>(iglaWayps.size())) return;
    kz::Transform& needle = igla->transform();
    needle.setLocalPosition(
        kz::Vector3::MoveTowards(needle.localPosition(), iglaWayps[currentWayp], speedMove));
}

void SotyGame::setZoneWidth(float w) {
    if (square) square->transform().setLocalScale({w, kZoneHeight, kZoneDepth});
}

void SotyGame::waypPlus() {
    if (over_) return;
    if (!squareHit) {
        deathPl();
        return;
    }
    // An outline without points is won by the first good tap.
    const int points = static_cast<int>(iglaWayps.size());
    if (kz::Image* bar = progressBar.get())
        bar->setFillAmount(bar->fillAmount() + 1.0f / static_cast<float>(std::max(points, 1)));
    ++currentWayp;

    const WidthRange range = kz::Random::Range(0, kZoneRollRange) >= kWideZoneFrom ? kWideZone : kNarrowZone;
    setZoneWidth(kz::Random::Range(indexSL * range.min, indexSL * range.max));
    const float along = kz::Random::Range(kZoneNearest, kZoneFarthest);
    if (square) square->transform().setLocalPosition({0.0f, 0.0f, along});

    if (kz::AudioSource* sound = audComplete.get()) sound->Play();
    if (currentWayp >= points) win();
}

void SotyGame::win() {
    over_ = true;
    setShown(uiGameWin, true);
    if (timerGame* timer = timerGame::instance.get()) timer->stopTimer = true;
    if (QuestManagerSq* manager = QuestManagerSq::instance.get()) manager->connectTexts(kPlayersLeft);
}

void SotyGame::deathPl() {
    if (over_) return;
    over_ = true;
    setShown(game, false);
    setShown(deathScream, true);
    startRoutine(showFailPanel());
    if (QuestManagerSq* manager = QuestManagerSq::instance.get()) manager->connectTextsGover();
}

kz::Routine SotyGame::showFailPanel() {
    co_await kz::wait(kFailPanelDelay);
    setShown(uiGameOver, true);
}
