#include "platform/render/gl/font_atlas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

// stb_truetype packs with stb_rect_pack's types when it comes first.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "platform/render/gl/utf8.h"

namespace kz {

namespace {

// What the game's two languages write with.
constexpr std::array<std::pair<char32_t, char32_t>, 17> kRanges = {{
    {0x0020, 0x007E},  // Basic Latin
    {0x00A0, 0x00FF},  // Latin-1: no-break space, ©, «», ×, accented letters
    {0x0400, 0x045F},  // Cyrillic, with Ё, ё and the Ukrainian and Belarusian letters
    {0x0490, 0x0491},  // Ґ ґ
    {0x2010, 0x2027},  // Dashes, quotes, bullet, ellipsis
    {0x2030, 0x203A},  // Per mille, primes, single guillemets
    {0x20AC, 0x20AC},  // €
    {0x20BD, 0x20BD},  // ₽
    {0x2116, 0x2116},  // №
    {0x2122, 0x2122},  // ™
    {0x2190, 0x2195},  // Arrows
    {0x2212, 0x2212},  // Minus
    {0x25A0, 0x25CF},  // Squares, triangles, circles
    {0x2605, 0x2606},  // Stars
    {0x2660, 0x2667},  // Card suits, hearts
    {0x2713, 0x2716},  // Check and cross marks
    {kReplacementCharacter, kReplacementCharacter},
}};

// Code points below this are looked up directly.
constexpr char32_t kDirect = 0x500;
constexpr int kSolidSize = 4;

bool readFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

struct FontAtlas::Face {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // Ems per font unit
    std::vector<AtlasGlyph> glyphs;
    std::vector<int> fontGlyph;  // stb_truetype's glyph index, per glyph
    std::array<int32_t, kDirect> direct{};
    std::unordered_map<char32_t, int32_t> others;
    int32_t fallback = -1;
    mutable std::unordered_map<uint64_t, float> kerning;

    bool open(const std::filesystem::path& path, std::string& error) {
        if (!readFile(path, file)) {
            error = "cannot read font file \"" + path.string() + "\"";
            return false;
        }
        const int offset = stbtt_GetFontOffsetForIndex(file.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, file.data(), offset)) {
            error = "\"" + path.string() + "\" is not a TrueType font";
            return false;
        }
        emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        direct.fill(-1);
        return true;
    }

    int32_t find(char32_t cp) const {
        if (cp < kDirect) return direct[cp];
        const auto it = others.find(cp);
        return it == others.end() ? -1 : it->second;
    }

    void add(char32_t cp, int fontIndex) {
        const int32_t at = static_cast<int32_t>(glyphs.size());
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, fontIndex, &advance, &bearing);
        AtlasGlyph g;
        g.advance = static_cast<float>(advance) * emScale;
        glyphs.push_back(g);
        fontGlyph.push_back(fontIndex);
        if (cp < kDirect)
            direct[cp] = at;
        else
            others.emplace(cp, at);
    }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

const FontAtlas::Face& FontAtlas::face(FontFace which) const {
    return which == FontFace::Bold && bold_ ? *bold_ : *regular_;
}

bool FontAtlas::load(const std::filesystem::path& regularPath, const std::filesystem::path& boldPath,
                     std::string& error) {
    auto regular = std::make_unique<Face>();
    if (!regular->open(regularPath, error)) return false;
    auto bold = std::make_unique<Face>();
    std::string boldError;
    if (boldPath.empty() || !bold->open(boldPath, boldError)) bold.reset();

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&regular->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * regular->emScale;
    descent_ = static_cast<float>(-descent) * regular->emScale;
    lineGap_ = static_cast<float>(gap) * regular->emScale;

    // Each glyph's distance field, then one packing of them all.
    struct Bitmap {
        Face* face;
        int32_t glyph;
        unsigned char* pixels;
        int width, height;
    };
    std::vector<Bitmap> bitmaps;
    const auto draw = [&](Face& f) {
        const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, kBakeSize);
        for (const auto& [first, last] : kRanges)
            for (char32_t cp = first; cp <= last; ++cp) {
                const int index = stbtt_FindGlyphIndex(&f.info, static_cast<int>(cp));
                if (index == 0) continue;
                f.add(cp, index);
                int w = 0, h = 0, x = 0, y = 0;
                unsigned char* sdf = stbtt_GetGlyphSDF(&f.info, scale, index, kSpread, 128,
                                                       128.0f / static_cast<float>(kSpread), &w, &h, &x, &y);
                if (!sdf) continue;
                AtlasGlyph& g = f.glyphs.back();
                g.left = static_cast<float>(x) / kBakeSize;
                g.right = static_cast<float>(x + w) / kBakeSize;
                g.top = static_cast<float>(-y) / kBakeSize;
                g.bottom = static_cast<float>(-(y + h)) / kBakeSize;
                bitmaps.push_back({&f, static_cast<int32_t>(f.glyphs.size() - 1), sdf, w, h});
            }
        f.fallback = f.find(kReplacementCharacter);
        if (f.fallback < 0) f.fallback = f.find('?');
    };
    draw(*regular);
    if (bold) draw(*bold);

    // A gap of one texel keeps filtering from reaching a neighbour.
    std::vector<stbrp_rect> rects(bitmaps.size() + 1);
    for (size_t i = 0; i < bitmaps.size(); ++i)
        rects[i] = {static_cast<int>(i), bitmaps[i].width + 1, bitmaps[i].height + 1, 0, 0, 0};
    rects.back() = {static_cast<int>(bitmaps.size()), kSolidSize + 1, kSolidSize + 1, 0, 0, 0};
    std::vector<stbrp_node> nodes(kWidth);
    stbrp_context packer;
    stbrp_init_target(&packer, kWidth, kHeight, nodes.data(), static_cast<int>(nodes.size()));
    const bool packed = stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size())) == 1;

    pixels_.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    for (const stbrp_rect& r : rects) {
        if (!r.was_packed) continue;
        if (static_cast<size_t>(r.id) == bitmaps.size()) {
            for (int y = 0; y < kSolidSize; ++y)
                std::memset(&pixels_[static_cast<size_t>(r.y + y) * kWidth + r.x], 255, kSolidSize);
            solidU_ = (static_cast<float>(r.x) + 0.5f * kSolidSize) / kWidth;
            solidV_ = (static_cast<float>(r.y) + 0.5f * kSolidSize) / kHeight;
            continue;
        }
        const Bitmap& b = bitmaps[static_cast<size_t>(r.id)];
        for (int y = 0; y < b.height; ++y)
            std::memcpy(&pixels_[static_cast<size_t>(r.y + y) * kWidth + r.x], b.pixels + y * b.width,
                        static_cast<size_t>(b.width));
        AtlasGlyph& g = b.face->glyphs[static_cast<size_t>(b.glyph)];
        g.u0 = static_cast<float>(r.x) / kWidth;
        g.v0 = static_cast<float>(r.y) / kHeight;
        g.u1 = static_cast<float>(r.x + b.width) / kWidth;
        g.v1 = static_cast<float>(r.y + b.height) / kHeight;
        g.visible = true;
    }
    for (const Bitmap& b : bitmaps) stbtt_FreeSDF(b.pixels, nullptr);
    if (!packed) {
        error = "the glyphs of \"" + regularPath.string() + "\" do not fit a " + std::to_string(kWidth) + " x " +
                std::to_string(kHeight) + " atlas";
        return false;
    }
    if (regular->fallback < 0) {
        error = "\"" + regularPath.string() + "\" has neither U+FFFD nor '?'";
        return false;
    }
    regular_ = std::move(regular);
    bold_ = bold && bold->fallback >= 0 ? std::move(bold) : nullptr;
    return true;
}

const AtlasGlyph& FontAtlas::glyph(char32_t codepoint, FontFace which) const {
    const Face& f = face(which);
    const int32_t at = f.find(codepoint);
    return f.glyphs[static_cast<size_t>(at >= 0 ? at : f.fallback)];
}

bool FontAtlas::has(char32_t codepoint, FontFace which) const {
    return face(which).find(codepoint) >= 0;
}

float FontAtlas::kerning(char32_t left, char32_t right, FontFace which) const {
    const Face& f = face(which);
    const int32_t a = f.find(left), b = f.find(right);
    if (a < 0 || b < 0) return 0.0f;
    const uint64_t key = (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
    const auto it = f.kerning.find(key);
    if (it != f.kerning.end()) return it->second;
    const float k = static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, f.fontGlyph[static_cast<size_t>(a)],
                                                                f.fontGlyph[static_cast<size_t>(b)])) *
                    f.emScale;
    f.kerning.emplace(key, k);
    return k;
}

}  // namespace kz
