/*
 * Tests the static Ads calls against the SimulatedAds service of a world, with a Button component
 * as the listener that records what it hears. Calls such as initialize, show and setLoaded change
 * the service at once, but their callbacks are queued and reach the listener during a later frame.
 * The tests therefore act, step frames, and then take the recorded list, which empties it for the
 * next comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ads.h"
#include "platform/ads/simulated_ads.h"
#include "platform/core/behaviour.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace kz {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBoth = Ads::kInterstitial | Ads::kRewardedVideo;

// Hooks of every component running right now, so a callback can tell whether it arrived inside one.
int gHooksRunning = 0;
// Counts up for the life of a scope, so the count falls again however the hook is left.
struct InHook {
    InHook() { ++gHooksRunning; }
    ~InHook() { --gHooksRunning; }
};

// A reward button: writes every callback down, with whether a hook was running at the time.
class Button : public Behaviour, public RewardedVideoListener {
public:
    std::vector<std::string> heard;
    bool insideAHook = false;
    int showsInUpdate = 0;  // frames left in which update asks for a rewarded video

    void update() override {
        InHook hook;
        if (showsInUpdate > 0) {
            --showsInUpdate;
            Ads::show(Ads::kRewardedVideo);
            // Registering after the show is early enough, because the callbacks of that show wait
            // for the next frame.
            Ads::setRewardedVideoCallbacks(this);
        }
    }
    // Does no work of its own; it only makes a callback delivered during this stage detectable.
    void lateUpdate() override { InHook hook; }

    void onRewardedVideoLoaded(bool precache) override { note(precache ? "loaded precache" : "loaded"); }
    void onRewardedVideoFailedToLoad() override { note("failed to load"); }
    void onRewardedVideoShowFailed() override { note("show failed"); }
    void onRewardedVideoShown() override { note("shown"); }
    void onRewardedVideoClicked() override { note("clicked"); }
    void onRewardedVideoClosed(bool finished) override {
        note(finished ? "closed finished" : "closed early");
    }
    void onRewardedVideoFinished(double amount, const std::string& name) override {
        // The cast drops the decimals that to_string would print for a double, giving "finished 1
        // reward".
        note("finished " + std::to_string(static_cast<int>(amount)) + " " + name);
    }
    void onRewardedVideoExpired() override { note("expired"); }

private:
    void note(std::string what) {
        // Once set, the flag stays set, so one callback inside a hook is enough to fail the test
        // at its end.
        insideAHook = insideAHook || gHooksRunning > 0;
        heard.push_back(std::move(what));
    }
};

class AdsTest : public testing::Test {
protected:
    void SetUp() override { resetGlobals(); }

    Button& button() {
        Button* b = world.createObject("Reward").addComponent<Button>();
        // A frame passes before the button is handed out. Create buttons before calling
        // initialize, or the queued load report goes out in this frame, before the test has set
        // its listener.
        frames(1);
        return *b;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kDt);
    }
    SimulatedAds& ads() { return world.service<SimulatedAds>(); }
    // What the button heard since the last call.
    std::vector<std::string> heard(Button& b) { return std::exchange(b.heard, {}); }

    // gtest builds a new fixture for each test, so the shown counts do not carry over from one
    // test to the next.
    World world;
};

using Heard = std::vector<std::string>;

TEST_F(AdsTest, TheStartUpSequenceReadiesBothKindsAndReportsTheLoadedVideo) {
    Button& b = button();
    // These three settings are made before initialize and read after it, so starting the SDK must
    // not reset them.
    Ads::setTestMode(true);
    Ads::disableLocationCheck();
    Ads::muteVideosWhenCallsMuted(true);
    EXPECT_FALSE(Ads::isLoaded(Ads::kInterstitial)) << "nothing before the SDK starts";
    Ads::initialize(Ads::buildAppKey(), kBoth);
    Ads::setRewardedVideoCallbacks(&b);
    EXPECT_TRUE(ads().testMode());
    EXPECT_FALSE(ads().locationCheck());
    EXPECT_TRUE(ads().videosMuteWithCalls());
    EXPECT_TRUE(Ads::isLoaded(Ads::kInterstitial));
    EXPECT_TRUE(Ads::isLoaded(Ads::kRewardedVideo));
    EXPECT_TRUE(heard(b).empty()) << "callbacks wait for the next frame";
    frames(1);
    EXPECT_EQ(heard(b), Heard{"loaded"});
    // A second start must not queue another load report.
    Ads::initialize(Ads::buildAppKey(), kBoth);
    frames(1);
    EXPECT_TRUE(heard(b).empty()) << "starting again changes nothing";
}

TEST_F(AdsTest, TheApplicationKeyComesFromTheBuildAndAnEmptyOneKeepsAdvertsOff) {
    EXPECT_FALSE(Ads::buildAppKey().empty());
    LogCapture log;
    Ads::initialize("", kBoth);
    EXPECT_FALSE(ads().initialized());
    EXPECT_TRUE(log.contains("no application key"));
    // With the SDK still off, a show is logged and dropped, and the count stays at zero.
    Ads::show(Ads::kInterstitial);
    EXPECT_EQ(ads().shownCount(AdKind::Interstitial), 0);
    EXPECT_TRUE(log.contains("has not been initialised"));
}

TEST_F(AdsTest, AnAdvertCallbackNeverRunsInsideAnotherComponentsHook) {
    Button& b = button();
    Ads::initialize(Ads::buildAppKey(), kBoth);
    // The button registers itself only inside update, so the load report from initialize finds no
    // listener and "loaded" is in neither list below.
    b.showsInUpdate = 1;
    frames(1);
    EXPECT_EQ(ads().shownCount(AdKind::RewardedVideo), 1);
    EXPECT_TRUE(heard(b).empty()) << "the show's own callbacks come a frame later";
    frames(1);
    EXPECT_EQ(heard(b), (Heard{"shown", "finished 1 reward", "closed finished"}));
    EXPECT_FALSE(b.insideAHook);
}

struct OutcomeCase {
    RewardedOutcome outcome;
    Heard heard;
    // How much the case adds to the shown count, which the test keeps as a running total: 1, 2,
    // and still 2 after the failed show.
    int shown;
};

TEST_F(AdsTest, TheScriptedOutcomeDecidesHowAVideoEnds) {
    const OutcomeCase cases[] = {
        {RewardedOutcome::Finished, {"shown", "finished 1 reward", "closed finished"}, 1},
        {RewardedOutcome::Skipped, {"shown", "closed early"}, 1},
        {RewardedOutcome::Failed, {"show failed"}, 0},
    };
    Button& b = button();
    Ads::initialize(Ads::buildAppKey(), kBoth);
    Ads::setRewardedVideoCallbacks(&b);
    frames(1);
    // Throws away the "loaded" report so that the first case compares only its own callbacks.
    heard(b);
    int shown = 0;
    for (const auto& c : cases) {
        ads().setRewardedOutcome(c.outcome);
        Ads::show(Ads::kRewardedVideo);
        frames(1);
        shown += c.shown;
        EXPECT_EQ(heard(b), c.heard) << static_cast<int>(c.outcome);
        EXPECT_EQ(ads().shownCount(AdKind::RewardedVideo), shown);
    }
}

TEST_F(AdsTest, AnUnloadedKindShowsNothingAndLoadingAndExpiryAreReported) {
    Button& b = button();
    // Set before the start, so initialize finds no video and reports one failure to load.
    ads().setLoaded(AdKind::RewardedVideo, false);
    Ads::initialize(Ads::buildAppKey(), kBoth);
    Ads::setRewardedVideoCallbacks(&b);
    frames(1);
    EXPECT_EQ(heard(b), Heard{"failed to load"});
    EXPECT_FALSE(Ads::isLoaded(Ads::kRewardedVideo));
    // Showing an unloaded video is silent, unlike the Failed outcome, which reports "show failed"
    // for a loaded one.
    Ads::show(Ads::kRewardedVideo);
    frames(1);
    EXPECT_TRUE(heard(b).empty());
    EXPECT_EQ(ads().shownCount(AdKind::RewardedVideo), 0);

    ads().setLoaded(AdKind::RewardedVideo, true);
    ads().setLoaded(AdKind::RewardedVideo, false);
    // Interstitials have no part in the rewarded listener's reports, so this change adds nothing
    // to the two expected below.
    ads().setLoaded(AdKind::Interstitial, false);
    frames(1);
    EXPECT_EQ(heard(b), (Heard{"loaded", "expired"}));
    Ads::show(Ads::kInterstitial);
    EXPECT_EQ(ads().shownCount(AdKind::Interstitial), 0);
}

TEST_F(AdsTest, InterstitialsRaiseNoRewardedCallbacksAndAMaskShowsOneKind) {
    Button& b = button();
    Ads::initialize(Ads::buildAppKey(), kBoth);
    Ads::setRewardedVideoCallbacks(&b);
    frames(1);
    heard(b);
    Ads::show(Ads::kInterstitial);
    // With both kinds ready, the combined mask picks the interstitial, which brings its count to 2
    // and leaves the video's at 0.
    Ads::show(kBoth);
    frames(1);
    EXPECT_EQ(ads().shownCount(AdKind::Interstitial), 2);
    EXPECT_EQ(ads().shownCount(AdKind::RewardedVideo), 0);
    EXPECT_TRUE(heard(b).empty());
}

TEST_F(AdsTest, OnlyTheKindsTheSdkWasStartedForAreReady) {
    Ads::initialize(Ads::buildAppKey(), Ads::kInterstitial);
    EXPECT_TRUE(Ads::isLoaded(Ads::kInterstitial));
    EXPECT_FALSE(Ads::isLoaded(Ads::kRewardedVideo));
}

TEST_F(AdsTest, CallbacksGoToTheListenerSetLastAndADestroyedOneIsForgotten) {
    Button& first = button();
    Button& second = button();
    Ads::initialize(Ads::buildAppKey(), kBoth);
    Ads::setRewardedVideoCallbacks(&first);
    Ads::show(Ads::kRewardedVideo);
    // The listener is looked up at delivery, not at the show. All four callbacks, the load report
    // and the three of the video, go to the second button.
    Ads::setRewardedVideoCallbacks(&second);
    frames(1);
    EXPECT_TRUE(heard(first).empty());
    EXPECT_EQ(heard(second).size(), 4u);

    // The reference to the second button must not be used after this, so only the first can be
    // checked.
    world.destroy(second.gameObject());
    frames(1);
    Ads::show(Ads::kRewardedVideo);
    frames(1);
    EXPECT_TRUE(heard(first).empty()) << "callbacks of a destroyed listener are dropped, not redirected";
}

TEST_F(AdsTest, InTheWindowAnAdvertStaysOnScreenWithACountdownUntilClosed) {
    Button& b = button();
    // Half a second is 30 frames at kDt. Tests that leave this unset see the video finish and
    // close by the next frame.
    ads().setAdvertSeconds(0.5f);
    Ads::initialize(Ads::buildAppKey(), kBoth);
    Ads::setRewardedVideoCallbacks(&b);
    Ads::show(Ads::kRewardedVideo);
    ASSERT_TRUE(ads().showing());
    EXPECT_EQ(ads().showing()->kind, AdKind::RewardedVideo);
    Ads::show(Ads::kInterstitial);
    EXPECT_EQ(ads().shownCount(AdKind::Interstitial), 0) << "one advert at a time";
    // 15 of the 30 frames, which leaves 0.25 seconds.
    frames(15);
    EXPECT_NEAR(ads().showing()->secondsLeft, 0.25f, 1e-4f);
    ads().clickAdvert();
    // Makes 31 frames in all, one past the end. The reward is reported by then, but "closed
    // finished" waits for closeAdvert.
    frames(16);
    EXPECT_TRUE(ads().showing()->watched);
    EXPECT_EQ(heard(b), (Heard{"loaded", "shown", "clicked", "finished 1 reward"}));
    ads().closeAdvert();
    frames(1);
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(heard(b), Heard{"closed finished"});

    Ads::show(Ads::kRewardedVideo);
    // Ten frames are about 0.17 of the 0.5 seconds, so closing now brings no "finished" callback.
    frames(10);
    ads().closeAdvert();
    frames(1);
    EXPECT_EQ(heard(b), (Heard{"shown", "closed early"})) << "closed before the end: no reward";
}

}  // namespace
}  // namespace kz
