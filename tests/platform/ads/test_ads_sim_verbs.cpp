/*
 * Runs small sim scripts against a world to check that they can unload an ad, load it again or
 * make it fail, and that the shown counters follow. Each test alternates between script text given
 * to play() and direct Ads::show calls, with the counts kept between scripts.
 */
#include <gtest/gtest.h>

#include "platform/ads/ads.h"
#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace kz {
namespace {

std::string play(SimWorld& world, std::string_view text) {
    LogCapture log;
    const SimScript script = SimScript::parse(text, "ads.sim");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    std::string failure;
    int expectations = 0;
    // An empty string means the whole script passed, so callers compare with "" and gtest prints
    // the failure text when they differ.
    return playScript(world, script, log, failure, expectations) ? "" : failure;
}

class AdsSimVerbs : public testing::Test {
protected:
    void SetUp() override {
        world.step();
        Ads::initialize(Ads::buildAppKey(), Ads::kInterstitial | Ads::kRewardedVideo);
    }
    SimWorld world{SimWorld::Options{}};
};

TEST_F(AdsSimVerbs, ScriptsDecideWhatIsLoadedAndCountWhatWasShown) {
    EXPECT_EQ(play(world, R"(expect ads interstitial 0
                              ads interstitial unloaded)"),
              "");
    Ads::show(Ads::kInterstitial);
    Ads::show(Ads::kRewardedVideo);
    EXPECT_EQ(play(world, R"(expect ads interstitial 0
                              expect ads rewarded 1
                              ads interstitial loaded
                              ads outcome failed)"),
              "");
    // The interstitial is loaded again and counts as 1, while the failed video leaves the rewarded
    // count at 1.
    Ads::show(Ads::kInterstitial);
    Ads::show(Ads::kRewardedVideo);
    EXPECT_EQ(play(world, R"(expect ads interstitial 1
                              expect ads rewarded 1)"),
              "")
        << "a failed video was not shown";
    const std::string failure = play(world, "expect ads rewarded 2");
    EXPECT_NE(failure.find("1 shown"), std::string::npos) << failure;
}

}  // namespace
}  // namespace kz
