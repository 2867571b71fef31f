/*
 * Two sides change one shared pull, x: botsPull() adds to it on a timer, while kanatChange()
 * lowers it on a green tap and raises it on a bad one. update() moves the rope by that pull each
 * frame, kanatBoolChange() sets the colour the next tap is judged by, and the first call to
 * winGame() or loseGame() settles the result.
 */
#include "challenge/tug_of_war/kanat_game.h"

#include "challenge/quest_manager_sq.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "shell/difficulty_level.h"
#include "shell/panel_helpers.h"

namespace {

// Hides them all and shows one drawn at random.
void showOneOf(const std::vector<kz::Ref<kz::GameObject>>& objects) {
    for (const auto& object : objects) setShown(object, false);
    // The integer upper bound is exclusive, so the draw is a valid index; an empty list draws
    // nothing.
    if (!objects.empty()) setShown(objects[kz::Random::Range(0, static_cast<int>(objects.size()))], true);
}

}  // namespace

void KanatGame::start() {
    sl = DifficultyLevel::stored();
    indexSL = DifficultyLevel::byLevel(sl, kPullByLevel, indexSL);
    startRoutine(botsPull());
    if (!randomBlocks.empty()) startRoutine(changeBlock());
}

kz::Routine KanatGame::botsPull() {
    co_await kz::wait(kBotsTick);
    if (x < kPullLimit) x += strong * startIndex;
    startRoutine(botsPull());
}

kz::Routine KanatGame::changeBlock() {
    showOneOf(randomBlocks);
    co_await kz::wait(kBlockTime);
    startRoutine(changeBlock());
}

void KanatGame::update() {
    // The rope's step is per frame, so a paused game must hold it by hand.
    if (kz::Time::timeScale() == 0.0f || !sosiska) return;
    kz::Transform& rope = sosiska->transform();
    kz::Vector3 at = rope.localPosition();
    // With speed 0.01 and x at 2 the rope moves 0.02 this frame; a negative x moves it the other
    // way.
    at.x += speed * x;
    rope.setLocalPosition(at);
}

void KanatGame::kanatChange() {
    if (isgreen) {
        // With startIndex 1 and indexSL 1.6, a tap at x = 0.5 leaves -1.1.
        if (x > -kPullLimit) x -= indexSL * startIndex;
        if (kz::AudioSource* sound = okAud.get()) sound->Play();
        showOneOf(textHint);
    } else {
        if (x < kPullLimit) x += startIndex;
        if (kz::AudioSource* sound = cancelAud.get()) sound->Play();
    }
}

void KanatGame::kanatBoolChange(bool changeBool) {
    isgreen = changeBool;
}

void KanatGame::winGame() {
    if (decided_) return;
    decided_ = true;
    setShown(winUI, true);
    if (QuestManagerSq* manager = QuestManagerSq::instance.get()) manager->connectTexts(kPlayersLeft);
}

void KanatGame::loseGame() {
    if (decided_) return;
    decided_ = true;
    setShown(deathUI, true);
    if (QuestManagerSq* manager = QuestManagerSq::instance.get()) manager->connectTextsGover();
}
