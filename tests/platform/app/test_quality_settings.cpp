/*
 * Checks the table of quality presets and the level that selects one: how the presets rise, how a
 * preset turns a pixel count into the count drawn, and how an asked level becomes an index into
 * the table. The level is set through static calls rather than on an object, so the fixture resets
 * the globals before each test.
 */
#include <gtest/gtest.h>

#include "platform/app/quality_settings.h"
#include "platform/core/globals.h"

namespace kz {
namespace {

class QualitySettingsTest : public testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
};

TEST_F(QualitySettingsTest, FourLevelsFromLowToUltraEachSpendingMore) {
    const auto& presets = QualitySettings::presets();
    ASSERT_EQ(presets.size(), 4u);
    EXPECT_EQ(presets.front().name, "Low");
    EXPECT_EQ(presets.back().name, "Ultra");
    for (size_t i = 1; i < presets.size(); ++i) {
        EXPECT_GE(presets[i].renderScale, presets[i - 1].renderScale);
        EXPECT_GE(presets[i].antiAliasing, presets[i - 1].antiAliasing);
        EXPECT_GE(presets[i].lampsPerShape, presets[i - 1].lampsPerShape);
        // More lamps alone do not count as a step up; the scale or the anti-aliasing must rise.
        EXPECT_TRUE(presets[i].renderScale > presets[i - 1].renderScale ||
                    presets[i].antiAliasing > presets[i - 1].antiAliasing)
            << presets[i].name << " draws the same as " << presets[i - 1].name;
    }
}

TEST_F(QualitySettingsTest, TheViewIsDrawnAtTheScaledResolutionAndNeverAtNoPixels) {
    struct Case {
        float scale;
        int pixels;
        int drawn;
    };
    // 721 at 0.75 is 540.75 and gives 541, so the fraction is not simply dropped; 0.5 and 0 pixels
    // both give 1.
    for (const Case c : {Case{0.5f, 1280, 640}, Case{0.75f, 721, 541}, Case{1.0f, 720, 720}, Case{0.5f, 1, 1},
                         Case{0.25f, 0, 1}}) {
        const QualityPreset preset{"test", c.scale, 0, 4};
        EXPECT_EQ(preset.scaledPixels(c.pixels), c.drawn) << c.scale << " of " << c.pixels;
    }
}

TEST_F(QualitySettingsTest, SettingALevelSelectsItsPresetAndOutOfRangeLevelsAreClamped) {
    struct Case {
        int asked;
        int level;
    };
    // Four presets make 0 to 3 the valid levels, so -1 ends at 0 and 7 at 3.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{1, 1}, Case{-1, 0}, Case{7, 3}}) {
        QualitySettings::setLevel(c.asked);
        EXPECT_EQ(QualitySettings::level(), c.level) << "asked " << c.asked;
        EXPECT_EQ(QualitySettings::current().name, QualitySettings::presets()[c.level].name);
    }
}

}  // namespace
}  // namespace kz
