#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "challenge/hit_flash.h"
#include "platform/app/input_system.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// The red flash of the series' own scene when a quest is lost.
namespace {

constexpr const char* kFlash = "Canvas/HitFlash";

kz::SimWorld series() {
    return kz::SimWorld::load("assets/scenes/series.json", 1);
}

// The platforms quest, its title card gone, the player still on the platforms.
void enterPlatforms(kz::SimWorld& w) {
    w.store().setInt("save", 5);
    w.step(2);
    EXPECT_TRUE(w.call("Quest5/TitleCard", "QuestTitleCard.dismiss"));
    w.step();
}

float flashAlpha(const kz::SimWorld& w) {
    return w.find(kFlash)->getComponent<kz::Image>()->color.a;
}

// Falls off the platforms and lets the fail panel come up.
void fallOff(kz::SimWorld& w) {
    ASSERT_TRUE(w.call("Quest5", "PlatformGame.death"));
    w.step();
}

// The flash's alpha frame by frame until it hides, at most `frames` frames.
std::vector<float> alphasUntilHidden(kz::SimWorld& w, int frames) {
    std::vector<float> alphas;
    while (w.active(kFlash) && static_cast<int>(alphas.size()) < frames) {
        alphas.push_back(flashAlpha(w));
        w.step();
    }
    return alphas;
}

void expectFadesOut(const std::vector<float>& alphas) {
    ASSERT_FALSE(alphas.empty());
    EXPECT_NEAR(alphas.front(), HitFlash::kPeakAlpha, 1e-4f);
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]) << "frame " << i;
}

int fadeFrames(const kz::SimWorld& w) {
    return static_cast<int>(HitFlash::kSeconds / w.dt() + 0.5f);
}

}  // namespace

TEST(HitFlash, ALostQuestFlashesRedThenFadesOutAndHides) {
    kz::SimWorld w = series();
    enterPlatforms(w);
    ASSERT_FALSE(w.active(kFlash));
    fallOff(w);
    ASSERT_TRUE(w.active("Canvas/FailPanel"));
    const std::vector<float> alphas = alphasUntilHidden(w, 10 * fadeFrames(w));
    expectFadesOut(alphas);
    EXPECT_NEAR(static_cast<int>(alphas.size()), fadeFrames(w), 1);
    EXPECT_FALSE(w.active(kFlash));
    EXPECT_EQ(flashAlpha(w), 0.0f);
    // The fail panel stays for the player's choice.
    EXPECT_TRUE(w.active("Canvas/FailPanel"));
}

// A second flash while one fades starts over: the first one's routine must not hide it early.
TEST(HitFlash, AFlashDuringTheFadeStartsOverFromThePeak) {
    kz::SimWorld w = series();
    enterPlatforms(w);
    fallOff(w);
    const int half = fadeFrames(w) / 2;
    w.step(half);
    ASSERT_LT(flashAlpha(w), HitFlash::kPeakAlpha * 0.75f);
    ASSERT_TRUE(w.call("Series", "HitFlash.flash"));
    const std::vector<float> alphas = alphasUntilHidden(w, 10 * fadeFrames(w));
    expectFadesOut(alphas);
    EXPECT_NEAR(static_cast<int>(alphas.size()), fadeFrames(w), 1);
    EXPECT_EQ(flashAlpha(w), 0.0f);
}

// The flash covers the screen but lets taps through, and keeps fading in real time once paused.
TEST(HitFlash, ThePauseButtonWorksThroughTheFlashAndTheFadeRunsOnPaused) {
    kz::SimWorld w = series();
    enterPlatforms(w);
    fallOff(w);
    ASSERT_TRUE(w.active(kFlash));
    auto& events = w.world().service<kz::EventSystem>();
    const kz::Vector2 centre = w.find(kFlash)->getComponent<kz::RectTransform>()->screenRect().center();
    for (const kz::RaycastResult& hit : events.RaycastAll(centre))
        EXPECT_NE(hit.gameObject.get(), w.find(kFlash)) << "the flash catches taps";

    const kz::Vector2 pause =
        w.find("Canvas/Pause")->getComponent<kz::RectTransform>()->screenRect().center();
    auto& input = w.world().service<kz::InputSystem>();
    input.touchDown(0, pause);
    w.step();
    ASSERT_TRUE(w.active(kFlash));
    input.touchUp(0, pause);
    w.step();
    EXPECT_TRUE(w.active("Canvas/PausePanel"));
    EXPECT_EQ(kz::Time::timeScale(), 0.0f);

    const std::vector<float> alphas = alphasUntilHidden(w, 10 * fadeFrames(w));
    EXPECT_LT(static_cast<int>(alphas.size()), fadeFrames(w));
    EXPECT_FALSE(w.active(kFlash));
    EXPECT_EQ(flashAlpha(w), 0.0f);
}
