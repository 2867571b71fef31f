#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/utf8.h"

namespace kz {
namespace {

const std::filesystem::path kFonts = KZ_FONT_DIR;

class Atlas : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new FontAtlas();
        std::string error;
        ASSERT_TRUE(atlas_->load(kFonts / "DejaVuSans.ttf", kFonts / "DejaVuSans-Bold.ttf", error)) << error;
    }
    static void TearDownTestSuite() { delete atlas_; }
    static inline FontAtlas* atlas_ = nullptr;
};

TEST_F(Atlas, HoldsLatinAndCyrillicInBothFaces) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold})
        for (char32_t c : U"AzЖжЁёЩщЪъЫыЭэЮюЯя№«»—…×") {
            if (c == 0) continue;
            EXPECT_TRUE(atlas_->has(c, face)) << static_cast<uint32_t>(c);
            const AtlasGlyph& g = atlas_->glyph(c, face);
            EXPECT_TRUE(g.visible);
            EXPECT_GT(g.advance, 0.2f);
            EXPECT_LT(g.u0, g.u1);
            EXPECT_LT(g.v0, g.v1);
            EXPECT_LT(g.bottom, g.top);
        }
    EXPECT_GT(atlas_->advance('W', FontFace::Bold), atlas_->advance('W', FontFace::Regular));
    EXPECT_FALSE(atlas_->glyph(' ', FontFace::Regular).visible);
    EXPECT_GT(atlas_->advance(' ', FontFace::Regular), 0.0f);
}

TEST_F(Atlas, LettersAreDrawnWhereTheirBoxesSay) {
    // The middle of an 'I' is inside the letter, its box's corner well outside.
    const AtlasGlyph& g = atlas_->glyph('I', FontFace::Regular);
    const auto texel = [&](float u, float v) {
        const int x = static_cast<int>(u * FontAtlas::kWidth), y = static_cast<int>(v * FontAtlas::kHeight);
        return atlas_->pixels()[static_cast<size_t>(y) * FontAtlas::kWidth + static_cast<size_t>(x)];
    };
    EXPECT_GT(texel(0.5f * (g.u0 + g.u1), 0.5f * (g.v0 + g.v1)), 128);
    EXPECT_LT(texel(g.u0, g.v0), 32);
    EXPECT_EQ(texel(atlas_->solidU(), atlas_->solidV()), 255) << "plain colours sample a solid texel";
}

TEST_F(Atlas, CodePointsItLacksShowTheReplacementGlyph) {
    const AtlasGlyph& replacement = atlas_->glyph(kReplacementCharacter, FontFace::Regular);
    EXPECT_TRUE(replacement.visible);
    EXPECT_FALSE(atlas_->has(0x4E00, FontFace::Regular));
    EXPECT_EQ(&atlas_->glyph(0x4E00, FontFace::Regular), &replacement);
    EXPECT_EQ(&atlas_->glyph(0x10FFFF, FontFace::Regular), &replacement);
}

TEST_F(Atlas, MetricsAndKerningAreInEms) {
    EXPECT_NEAR(atlas_->ascent() + atlas_->descent(), 1.16f, 0.05f);
    EXPECT_LT(atlas_->kerning('A', 'V', FontFace::Regular), 0.0f);
    EXPECT_EQ(atlas_->kerning('A', 'V', FontFace::Regular), atlas_->kerning('A', 'V', FontFace::Regular));
    EXPECT_EQ(atlas_->kerning('o', 0x4E00, FontFace::Regular), 0.0f);
}

TEST(AtlasFiles, AMissingOrBrokenFontIsAnErrorAndNoBoldIsNotOne) {
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.load("/nonexistent/font.ttf", {}, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_FALSE(atlas.load(std::filesystem::path(__FILE__), {}, error)) << "a C++ file is not a font";
    ASSERT_TRUE(atlas.load(kFonts / "DejaVuSans.ttf", "/nonexistent/bold.ttf", error)) << error;
    EXPECT_EQ(atlas.advance('W', FontFace::Bold), atlas.advance('W', FontFace::Regular));
}

}  // namespace
}  // namespace kz
