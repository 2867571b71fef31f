#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/text_layout.h"

namespace kz {

struct AtlasGlyph {
    float advance = 0.0f;  // Ems
    // The quad's edges from the pen on the baseline, in ems, y up.
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    // Its corners in the atlas; v grows down the rows.
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    bool visible = false;  // Has a picture (a space has none)
};

// Every glyph the game's texts use (Latin, Latin-1, Cyrillic, the common
// punctuation and symbols) in a regular and a bold face, drawn once into one
// texture as signed distance fields: a texel holds the distance to the
// outline, 0.5 on it, so glyphs stay sharp at any size. Also holds a texel
// inside every shape, which plain-colour quads sample.
class FontAtlas final : public GlyphMetrics {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;
    static constexpr float kBakeSize = 40.0f;  // Pixels per em the glyphs are drawn at
    static constexpr int kSpread = 6;          // Pixels of field around each glyph

    FontAtlas();
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
    // Moved whole: the faces keep their places, so glyph look-ups made before stay good.
    FontAtlas(FontAtlas&&) noexcept;
    FontAtlas& operator=(FontAtlas&&) noexcept;

    // Reads the font files and draws the atlas, or takes the one drawn on an
    // earlier launch from the cache; false with `error` naming the file. With
    // no bold file (or one that does not read) bold text uses the regular face.
    bool load(const std::filesystem::path& regular, const std::filesystem::path& bold, std::string& error);
    // The same with the bold face from the file of the regular one's name with "-Bold" added, when there is one.
    bool loadFamily(const std::filesystem::path& regular, std::string& error);

    // The glyph, or U+FFFD's (then '?''s) when the font has none.
    const AtlasGlyph& glyph(char32_t codepoint, FontFace face) const;
    bool has(char32_t codepoint, FontFace face) const;
    // kWidth x kHeight texels, one byte each, top row first.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // The middle of a block of texels inside every shape.
    float solidU() const { return solidU_; }
    float solidV() const { return solidV_; }

    float advance(char32_t codepoint, FontFace face) const override { return glyph(codepoint, face).advance; }
    float kerning(char32_t left, char32_t right, FontFace face) const override;
    float ascent() const override { return ascent_; }
    float descent() const override { return descent_; }
    float lineGap() const override { return lineGap_; }

private:
    struct Face;
    const Face& face(FontFace face) const;
    // The baked atlas between launches: in $XDG_CACHE_HOME/kuzdra (or ~/.cache/kuzdra); empty when neither is
    // known.
    // Draws every glyph's distance field and packs them; false when they do not fit.
    bool bake(const std::vector<Face*>& faces);
    static std::filesystem::path cacheFile();
    static uint64_t cacheKey(const std::vector<Face*>& faces);
    // True when the file held this key's atlas, now loaded; anything else leaves the atlas as it was.
    bool readCache(const std::filesystem::path& file, uint64_t key, const std::vector<Face*>& faces);
    void writeCache(const std::filesystem::path& file, uint64_t key, const std::vector<Face*>& faces) const;

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;  // Null: bold uses the regular face
    std::vector<uint8_t> pixels_;
    float solidU_ = 0.0f, solidV_ = 0.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

// Loads a font family's atlas (FontAtlas::loadFamily) on a thread of its own from construction, so that the
// file reads, or a first launch's drawing, go on while the window and its context open.
class FontAtlasLoad {
public:
    explicit FontAtlasLoad(std::filesystem::path regular);
    ~FontAtlasLoad();
    FontAtlasLoad(const FontAtlasLoad&) = delete;
    FontAtlasLoad& operator=(const FontAtlasLoad&) = delete;

    // Waits for the load and moves the atlas into `into`; false with `error` naming the file when it failed.
    // Once only.
    bool take(FontAtlas& into, std::string& error);

private:
    struct Result;
    std::future<std::unique_ptr<Result>> result_;
};

}  // namespace kz
