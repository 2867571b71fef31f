#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/assets/instantiate.h"
#include "platform/core/quaternion.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"
#include "tests/player/scene_test.h"
#include "village/game_controller.h"
#include "village/quest_manager.h"
#include "village/random_death.h"
#include "village/taptap_script.h"
#include "village/timer_miss.h"

namespace quest_test {

// The board's fixture: seven quest kinds offered in the order 4, 0, 1, 2, 3, 5, 6, with a player who plays
// each kind's task the way a player would, through the triggers and buttons of the scene.
class QuestBoardTest : public kz::test::SceneTest {
protected:
    explicit QuestBoardTest(uint64_t seed = 5)
        : SceneTest("tests/village/fixtures/quests_board.json", seed) {}
    void SetUp() override {}

    // The first frame at difficulty `level`, after `before` has changed the loaded scene.
    template <class Before>
    void begin(int level, Before before) {
        sim.store().setInt("sl", level);
        before();
        SceneTest::SetUp();
    }
    void begin(int level = 2) {
        begin(level, [] {});
    }

    QuestManager& board() { return component<QuestManager>("Board"); }
    GameController& controller() { return component<GameController>("Controller"); }
    kz::Image& bar() { return component<kz::Image>("Canvas/Bar"); }
    TimerMiss& timer(const char* path) { return component<TimerMiss>(path); }
    std::string text(const std::string& path) { return component<kz::TextGraphic>(path).text; }
    std::string clock(const std::string& name) {
        return text("Canvas/Clock_" + name + "_min") + ":" + text("Canvas/Clock_" + name + "_sec");
    }
    int score() { return controller().score; }
    bool dead() { return component<randomDeath>("Deaths").dead(); }
    bool kuzdraScreen() {
        return sim.active("Canvas/Death0") || sim.active("Canvas/Death1") || sim.active("Canvas/Death2");
    }

    // The kind on offer, checked against what the scene shows.
    int offered() {
        const int kind = board().rand;
        EXPECT_TRUE(sim.active("Offers/Offer" + std::to_string(kind))) << "kind " << kind;
        EXPECT_TRUE(sim.active("Misses/Miss" + std::to_string(kind))) << "kind " << kind;
        return kind;
    }

    // Puts `mover` on `place` for a few physics steps, then takes it back where it was.
    void touch(kz::GameObject& mover, const kz::Vector3& place) {
        const kz::Vector3 rest = mover.transform().position();
        mover.transform().setPosition(place);
        sim.step(3);
        mover.transform().setPosition(rest);
        sim.step(2);
    }
    void touch(const char* mover, const std::string& place) {
        touch(object(mover), object(place).transform().position());
    }

    // The player walks into the offered kind's start marker.
    int startOffered() {
        const int kind = offered();
        touch("Player", "Offers/Offer" + std::to_string(kind));
        EXPECT_TRUE(board().questRunning()) << "kind " << kind;
        return kind;
    }

    // Plays the running quest's task to its end, as the player would.
    void playTask(int kind) {
        const std::string quest = "Quests/Quest" + std::to_string(kind) + "/";
        switch (kind) {
            case 0:
                for (int i = 0; i < 10; ++i)
                    touch((quest + "Mop").c_str(), quest + "Spot" + std::to_string(i));
                break;
            case 1:
                tapUntilDone();
                break;
            case 2:
                for (int i = 0; i < 3; ++i) touch("Player", quest + "Check" + std::to_string(i));
                break;
            case 3:
                sim.advance(20.5);
                break;
            case 4:
                for (int i = 0; i < 56; ++i)
                    touch((quest + "Brush").c_str(), quest + "Patch" + std::to_string(i));
                break;
            case 5:
                for (int i = 0; i < 7; ++i) shoot(quest + "Target" + std::to_string(i));
                break;
            case 6:
                for (int i = 0; i < 4; ++i)
                    touch((quest + "Rag").c_str(), quest + "Wheel" + std::to_string(i));
                break;
            default:
                ADD_FAILURE() << "no quest kind " << kind;
        }
    }

    // A bullet flies into the target.
    void shoot(const std::string& target) {
        kz::Instantiate(sim.find("Bullet"), object(target).transform().position(),
                        kz::Quaternion::identity());
        sim.step(3);
    }

    // The shown tap panel, or null.
    taptapScript* shownPanel() {
        for (const char* path :
             {"Canvas/TapQuest0/PanelA", "Canvas/TapQuest0/PanelB", "Canvas/TapQuest1/Panel"})
            if (sim.active(path)) return &component<taptapScript>(path);
        return nullptr;
    }
    // Two taps make a count (each adds 0.6 to a bar that a count leaves at 0.05).
    void countTap(taptapScript& panel) {
        panel.clickZombie();
        panel.clickZombie();
        sim.step();
    }
    void tapUntilDone() {
        for (int guard = 0; guard < 20 && shownPanel(); ++guard) countTap(*shownPanel());
        EXPECT_EQ(shownPanel(), nullptr) << "the tap chain did not end";
        sim.advance(taptapScript::kFinishDelay + 0.1);
    }

    // Starts and plays the offered quest; returns its kind.
    int playOffered() {
        const int kind = startOffered();
        playTask(kind);
        EXPECT_FALSE(board().questRunning()) << "kind " << kind << " did not finish";
        return kind;
    }
};

}  // namespace quest_test
