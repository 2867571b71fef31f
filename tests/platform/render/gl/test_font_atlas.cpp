/*
 * Loads real fonts into atlases and checks glyphs, metrics, pixels, the cache on disk and loading
 * on another thread. The glyph tests read one atlas loaded once for their suite. The cache tests
 * redirect the cache to a folder of their own before loading, then compare whole pixel buffers to
 * tell whether two atlases are the same. Failures are reported by a false result and a message
 * that names the file when it is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/assertion.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/utf8.h"

namespace kz {
namespace {

// The tests need the regular, bold and mono DejaVu fonts in this directory.
const std::filesystem::path kFonts = KZ_FONT_DIR;

// Shares one atlas among its tests, because loading draws many glyphs. The tests must only read
// it, or they would depend on the order they run in.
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
            // The range of a string literal includes its terminating zero, which is no character
            // to look up.
            if (c == 0) continue;
            EXPECT_TRUE(atlas_->has(c, face)) << static_cast<uint32_t>(c);
            const AtlasGlyph& g = atlas_->glyph(c, face);
            EXPECT_TRUE(g.visible);
            EXPECT_GT(g.advance, 0.2f);
            EXPECT_LT(g.u0, g.u1);
            EXPECT_LT(g.v0, g.v1);
            EXPECT_LT(g.bottom, g.top);
        }
    // A wider bold W shows that the bold file is really in use: without one, bold has the regular
    // widths.
    EXPECT_GT(atlas_->advance('W', FontFace::Bold), atlas_->advance('W', FontFace::Regular));
    EXPECT_FALSE(atlas_->glyph(' ', FontFace::Regular).visible);
    EXPECT_GT(atlas_->advance(' ', FontFace::Regular), 0.0f);
}

TEST_F(Atlas, LettersAreDrawnWhereTheirBoxesSay) {
    // The middle of an 'I' is inside the letter, its box's corner well outside.
    const AtlasGlyph& g = atlas_->glyph('I', FontFace::Regular);
    // Turns texture coordinates into a row and column, rounding down, and reads the single byte
    // stored there. Rows follow one another without padding.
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
    // Addresses are compared, so a missing character must give the very same glyph entry and not a
    // copy. The next line tries the last code point of Unicode.
    EXPECT_EQ(&atlas_->glyph(0x4E00, FontFace::Regular), &replacement);
    EXPECT_EQ(&atlas_->glyph(0x10FFFF, FontFace::Regular), &replacement);
}

TEST_F(Atlas, MetricsAndKerningAreInEms) {
    // The sum is the height of a line, so the descent is a positive distance below the baseline.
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
    // The same atlas is loaded after two failures, so a failed load must leave it fit for another
    // try.
    ASSERT_TRUE(atlas.load(kFonts / "DejaVuSans.ttf", "/nonexistent/bold.ttf", error)) << error;
    EXPECT_EQ(atlas.advance('W', FontFace::Bold), atlas.advance('W', FontFace::Regular));
}

// The cache lives in XDG_CACHE_HOME: each test points it at a folder of its own.
class AtlasCache : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kz_atlas_cache_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder's name can repeat between runs. A cache left by an interrupted run would
        // otherwise be found by the first load.
        std::filesystem::remove_all(dir_);
        const char* old = std::getenv("XDG_CACHE_HOME");
        // The value is copied because setenv may invalidate the pointer from getenv. An unset
        // variable is kept apart from an empty one, so that TearDown can unset it again.
        saved_ = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
    }
    void TearDown() override {
        saved_ ? setenv("XDG_CACHE_HOME", saved_->c_str(), 1) : unsetenv("XDG_CACHE_HOME");
        std::filesystem::remove_all(dir_);
    }
    // A failed assertion here leaves only this helper; the calling test goes on.
    static void load(FontAtlas& atlas) {
        std::string error;
        ASSERT_TRUE(atlas.load(kFonts / "DejaVuSans.ttf", kFonts / "DejaVuSans-Bold.ttf", error)) << error;
    }
    std::filesystem::path file() const { return dir_ / "kuzdra" / "font-atlas.bin"; }

    std::filesystem::path dir_;
    std::optional<std::string> saved_;
};

TEST_F(AtlasCache, ASecondLaunchTakesTheSameAtlasFromTheCache) {
    FontAtlas baked, cached;
    // The folder starts out empty, so this load has to draw the atlas and write the file that the
    // next load finds.
    load(baked);
    ASSERT_TRUE(std::filesystem::exists(file()));
    load(cached);
    EXPECT_EQ(cached.pixels(), baked.pixels());
    // Equal pixels are not enough: the glyph boxes and advances must survive the cache as well.
    for (char32_t c : {U'A', U'Ж', U'ё', U'?'})
        for (FontFace f : {FontFace::Regular, FontFace::Bold}) {
            EXPECT_EQ(cached.glyph(c, f).u0, baked.glyph(c, f).u0);
            EXPECT_EQ(cached.glyph(c, f).top, baked.glyph(c, f).top);
            EXPECT_EQ(cached.glyph(c, f).advance, baked.glyph(c, f).advance);
        }
    EXPECT_EQ(cached.solidU(), baked.solidU());
}

TEST_F(AtlasCache, ABrokenOrForeignCacheIsDrawnAfresh) {
    FontAtlas first;
    load(first);
    for (const std::string& content : {std::string("KZFATLS2 truncated"), std::string(64, 'x')}) {
        // The stream is a temporary, closed at the end of this statement, so the bad content is on
        // disk before the next load reads it.
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << content;
        FontAtlas again;
        load(again);
        EXPECT_EQ(again.pixels(), first.pixels());
        EXPECT_GT(std::filesystem::file_size(file()), content.size()) << "the cache is written again whole";
    }
    // Another font makes another atlas, whatever the cache holds.
    FontAtlas mono;
    std::string error;
    // The cache now holds the atlas of the other font, and must not be taken for this one.
    ASSERT_TRUE(mono.load(kFonts / "DejaVuSansMono.ttf", {}, error)) << error;
    EXPECT_NE(mono.pixels(), first.pixels());
}

TEST_F(AtlasCache, ALoadOnItsOwnThreadGivesTheFamilysAtlasOnce) {
    FontAtlas direct;
    load(direct);
    // Only the regular file is given; the bold one is found from its name. The loader ends with
    // the test body, so its thread is done before TearDown changes the environment and deletes the
    // folder.
    FontAtlasLoad background(kFonts / "DejaVuSans.ttf");
    FontAtlas taken;
    std::string error;
    ASSERT_TRUE(background.take(taken, error)) << error;
    EXPECT_EQ(taken.pixels(), direct.pixels());
    EXPECT_TRUE(taken.has(U'Ж', FontFace::Bold));
    EXPECT_GT(taken.advance('W', FontFace::Bold), taken.advance('W', FontFace::Regular)) << "the -Bold file found";
    // Collects the assertion raised by the second take, so that it can be counted: a load can be
    // taken once.
    AssertionCapture misuse;
    EXPECT_FALSE(background.take(taken, error));
    EXPECT_EQ(misuse.failures().size(), 1u);
    EXPECT_EQ(taken.pixels(), direct.pixels()) << "a second take leaves the atlas alone";
}

TEST(AtlasFiles, ABackgroundLoadOfAMissingFontNamesTheFile) {
    // The constructor reports nothing; the thread's error comes out of take.
    FontAtlasLoad missing("/nonexistent/font.ttf");
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(missing.take(atlas, error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
    FontAtlasLoad untaken("/nonexistent/font.ttf");  // waited for as it goes out of scope
}

}  // namespace
}  // namespace kz
