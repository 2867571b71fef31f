// A new sim world is a freshly started game, whatever the run before it changed.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/app/application.h"
#include "platform/app/quality_settings.h"
#include "platform/app/screen.h"
#include "platform/assets/text_table.h"
#include "platform/core/globals.h"
#include "platform/core/time.h"
#include "platform/sim/sim_world.h"
#include "platform/store/store.h"

namespace kz {
namespace {

// Both functions work on process-wide state rather than on an object, which is why they take no
// arguments and can be called before and after the world is built.
struct LeftoverCase {
    // Also becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    std::string name;
    std::function<void()> leave;     // What an earlier run left behind
    std::function<bool()> isFresh;   // How a fresh game has it
    friend void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }
};

class SimWorldGlobals : public testing::TestWithParam<LeftoverCase> {};

TEST_P(SimWorldGlobals, ANewWorldStartsFromTheDefaults) {
    const LeftoverCase& c = GetParam();
    c.leave();
    // Without this check, a case whose change had no effect would pass below even if the new world
    // reset nothing.
    ASSERT_FALSE(c.isFresh()) << "the case must change something";
    // Building the world is the whole trigger: it is neither loaded from a scene nor stepped.
    SimWorld world(SimWorld::Options{});
    EXPECT_TRUE(c.isFresh());
}

// Each leave function must choose a value other than the default, such as quality level 0 against
// 2 or time scale 0 against 1.
INSTANTIATE_TEST_SUITE_P(
    Leftovers, SimWorldGlobals,
    testing::Values(
        LeftoverCase{"QuitRequested", [] { Application::Quit(); }, [] { return !Application::quitRequested(); }},
        LeftoverCase{"FrameRate", [] { Application::setTargetFrameRate(30); },
                     [] { return Application::targetFrameRate() == -1; }},
        LeftoverCase{"OpenedUrl", [] { Application::OpenURL("https://example.com/a"); },
                     [] { return Application::lastOpenedUrl().empty(); }},
        LeftoverCase{"QualityLevel", [] { QualitySettings::setLevel(0); },
                     [] { return QualitySettings::level() == 2; }},
        LeftoverCase{"ScreenSize", [] { Screen::setSize(720, 1280); },
                     [] { return Screen::width() == Screen::kDefaultWidth && Screen::height() == Screen::kDefaultHeight; }},
        LeftoverCase{"FullScreen", [] { Screen::setFullScreen(true); }, [] { return !Screen::fullScreen(); }},
        LeftoverCase{"TimeScale", [] { Time::setTimeScale(0.0f); }, [] { return Time::timeScale() == 1.0f; }}),
    [](const testing::TestParamInfo<LeftoverCase>& info) { return info.param.name; });

TEST(ResetGlobalsStore, ForgetsTheCurrentStoreAndWhatWasWrittenWithoutOne) {
    // Written before a store is installed, so the value goes to the fallback store, which the
    // reset has to clear as well as dropping the installed one.
    Store::current().setInt("leftover", 1);
    auto installed = Store::openMemory();
    Store::setCurrent(installed.get());
    resetGlobals();
    // The installed store is still alive here, so a different address really means a different
    // store and not reused memory.
    EXPECT_NE(&Store::current(), installed.get());
    EXPECT_FALSE(Store::current().hasKey("leftover"));
}

TEST(ResetGlobalsAssets, EmptiesTheCachesOfLoadedAssets) {
    std::string error;
    ASSERT_TRUE(TextTable::get("en", error)) << error;
    // Expects exactly one table, so the cache must be empty when the test begins.
    ASSERT_EQ(AssetLibrary<TextTable>::loadedCount(), 1u);
    resetGlobals();
    EXPECT_EQ(AssetLibrary<TextTable>::loadedCount(), 0u) << "a changed file is read afresh";
}

}  // namespace
}  // namespace kz
