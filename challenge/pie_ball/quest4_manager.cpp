/*
 * Runs a match in which pies drop on a timer and goals raise two scores. At start it gathers the
 * drop points and launches a routine that repeats for as long as it can run. Goal zones reach the
 * match through the static instance, so awake has to run before the first goal. The time-out
 * compares the scores once, shows a panel and tells the series, if there is one.
 */
#include "challenge/pie_ball/quest4_manager.h"

#include <string>

#include "challenge/quest_manager_sq.h"
#include "platform/assets/instantiate.h"
#include "platform/core/log.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"

namespace {

void score(int& points, const kz::Ref<kz::TextGraphic>& label, const kz::Ref<kz::AudioSource>& sound) {
    ++points;
    showNumber(label, points);
    if (kz::AudioSource* source = sound.get()) source->Play();
}

}  // namespace

void Quest4Manager::awake() {
    instance = this;
}

void Quest4Manager::start() {
    spawnPoints.clear();
    for (kz::GameObject* point : gameObject().world().findGameObjectsWithTag(Tags::kPieSpawn))
        spawnPoints.emplace_back(point);

    // A field without pies is a match nobody can score in; say which part is missing.
    const std::string who = "\"" + kz::World::pathOf(gameObject()) + "\": Quest4Manager";
    if (!pieTemplate) kz::Log::error("pie-ball", who + ".pieTemplate is not set");
    if (spawnPoints.empty())
        kz::Log::error("pie-ball", who + " found no object tagged \"" + std::string(Tags::kPieSpawn) +
                                       "\" to drop pies at");
    startRoutine(dropPies());
}

// Each run drops one pie, waits, then starts a fresh run in its place, so pies come at about 0, 5
// and 10 seconds.
kz::Routine Quest4Manager::dropPies() {
    dropPie();
    co_await kz::wait(kDropInterval);
    startRoutine(dropPies());
}

void Quest4Manager::dropPie() {
    // Checked on every drop, because start only logs a missing template or drop point and launches
    // the routine anyway.
    if (!pieTemplate || spawnPoints.empty()) return;
    // The upper bound is exclusive: with 4 points the roll gives 0 to 3, a valid index.
    const kz::GameObject* point =
        spawnPoints[kz::Random::Range(0, static_cast<int>(spawnPoints.size()))].get();
    if (!point) return;
    // Under the quest, so that the pies on the field leave with it when the series moves on.
    kz::Instantiate(pieTemplate.get(), point->transform().position(), kz::Quaternion::identity(),
                    &transform());
}

void Quest4Manager::scoreAdd1() {
    score(score1, txt_team1, goodSound);
}

void Quest4Manager::scoreAdd2() {
    score(score2, txt_team2, badSound);
}

void Quest4Manager::finishGame() {
    if (finished_) return;
    finished_ = true;
    QuestManagerSq* series = QuestManagerSq::instance.get();
    // 3 to 2 wins; 2 to 2 and 0 to 0 both take the losing branch.
    if (score1 > score2) {
        setShown(winUI, true);
        if (series) series->connectTexts(kPlayersLeft);
    } else {
        setShown(deathUI, true);
        if (series) series->connectTextsGover();
    }
}
