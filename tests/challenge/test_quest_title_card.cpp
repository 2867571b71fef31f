#include <gtest/gtest.h>

#include <string>

#include "platform/app/input_system.h"
#include "platform/app/player_input.h"
#include "platform/core/time.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/text_graphic.h"

// The card each quest of the series opens with, in the series' own scene.
namespace {

kz::SimWorld series() {
    return kz::SimWorld::load("assets/scenes/series.json", 1);
}

void enterQuest(kz::SimWorld& w, int quest) {
    w.store().setInt("save", quest);
    w.step(2);
}

std::string card(int quest) {
    return "Quest" + std::to_string(quest) + "/TitleCard";
}

std::string clockSeconds(const kz::SimWorld& w) {
    return w.find("Quest1/Canvas/Clock/Seconds")->getComponent<kz::TextGraphic>()->text;
}

kz::InputSystem& input(kz::SimWorld& w) {
    return w.world().service<kz::InputSystem>();
}

}  // namespace

TEST(QuestTitleCard, EveryQuestOpensWithItsCardAndItsGameWaitsTwoSeconds) {
    for (int quest = 1; quest <= 8; ++quest) {
        SCOPED_TRACE("quest " + std::to_string(quest));
        kz::SimWorld w = series();
        enterQuest(w, quest);
        EXPECT_TRUE(w.active(card(quest)));
        EXPECT_EQ(kz::Time::timeScale(), 0.0f);
        for (const char* line : {"/Box/Title", "/Box/Goal", "/Box/Gesture"})
            EXPECT_NE(w.find(card(quest) + line)->getComponent<kz::TextGraphic>()->text, "") << line;
        w.advance(1.9);
        EXPECT_TRUE(w.active(card(quest)));
        w.advance(0.2);
        EXPECT_FALSE(w.active(card(quest)));
        EXPECT_EQ(kz::Time::timeScale(), 1.0f);
    }
}

TEST(QuestTitleCard, TheCountdownStartsOnlyOnceTheCardIsGone) {
    kz::SimWorld w = series();
    enterQuest(w, 1);
    const std::string before = clockSeconds(w);
    w.advance(1.9);
    EXPECT_EQ(clockSeconds(w), before);
    w.advance(1.2);  // The card goes at 2 s, the first tick a second later
    EXPECT_NE(clockSeconds(w), before);
}

// A finger that goes down anywhere takes the card away and still works the control under it.
TEST(QuestTitleCard, TheFirstTouchDismissesTheCardAndReachesTheStick) {
    kz::SimWorld w = series();
    enterQuest(w, 4);
    input(w).touchDown(0, {260.0f, 220.0f});
    w.step();
    EXPECT_FALSE(w.active(card(4)));
    EXPECT_EQ(kz::Time::timeScale(), 1.0f);
    input(w).touchMove(0, {260.0f, 310.0f});
    w.step();
    EXPECT_NEAR(w.find("Quest4/Player")->getComponent<kz::PlayerInput>()->move.y, 1.0f, 1e-3f);
}

// The pause button pressed while the card is up: the card goes, and the game stays paused under the menu.
TEST(QuestTitleCard, PausingOverTheCardKeepsTheGamePausedUntilResumed) {
    kz::SimWorld w = series();
    enterQuest(w, 5);
    ASSERT_TRUE(w.call("PauseLogic", "PauseMenu.pauseOn"));
    w.advance(2.5);
    EXPECT_FALSE(w.active(card(5)));
    EXPECT_EQ(kz::Time::timeScale(), 0.0f);
    ASSERT_TRUE(w.call("PauseLogic", "PauseMenu.pauseOff"));
    EXPECT_EQ(kz::Time::timeScale(), 1.0f);
}
