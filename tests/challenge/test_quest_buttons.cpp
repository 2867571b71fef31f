#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/button.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/text_graphic.h"

// Every button a quest shows when it starts says what it does, in the player's language.
namespace {

// By the button's name: its English and its Russian label.
const std::map<std::string, std::pair<std::string, std::string>> kLabels = {
    {"Jump", {"Jump", "Прыжок"}},
    {"Pull", {"Pull", "Тянуть"}},
    {"Tap", {"Carve!", "Резать!"}},
    {"Throw", {"Throw", "Бросок"}},
};

// The label under the button, or "<no label>".
std::string labelOf(const kz::GameObject& button) {
    const kz::TextGraphic* label = button.getComponentInChildren<kz::TextGraphic>();
    return label ? label->text : "<no label>";
}

void expectLabelled(const kz::GameObject& button, bool russian) {
    const std::string path = kz::World::pathOf(button);
    const auto expected = kLabels.find(button.name);
    if (expected == kLabels.end()) {
        ADD_FAILURE() << path << ": a button with no label listed here";
        return;
    }
    EXPECT_EQ(labelOf(button), russian ? expected->second.second : expected->second.first) << path;
}

}  // namespace

TEST(QuestButtons, EveryActionButtonOfEveryQuestCarriesItsLabelInBothLanguages) {
    for (const bool russian : {false, true}) {
        for (int quest = 1; quest <= 8; ++quest) {
            SCOPED_TRACE(std::string(russian ? "Russian" : "English") + ", quest " + std::to_string(quest));
            kz::LogCapture log;
            kz::SimWorld w = kz::SimWorld::load("assets/scenes/series.json", 1);
            w.store().setString("Language", russian ? "Russian" : "English");
            w.store().setInt("save", quest);
            w.step(2);
            const kz::GameObject* root = w.find("Quest" + std::to_string(quest));
            ASSERT_TRUE(root && root->activeInHierarchy());
            int buttons = 0;
            for (const kz::Button* button : root->getComponentsInChildren<kz::Button>()) {
                expectLabelled(button->gameObject(), russian);
                ++buttons;
            }
            for (const kz::OnScreenButton* button : root->getComponentsInChildren<kz::OnScreenButton>()) {
                expectLabelled(button->gameObject(), russian);
                ++buttons;
            }
            // The honeycomb, tug-of-war and every walking quest have an action button at the start.
            EXPECT_GE(buttons, 1);
            EXPECT_FALSE(log.contains("Localization"));
        }
    }
}
