/*
 * Turns a regular font file and an optional bold one into a single distance-field atlas with glyph
 * metrics in ems, and answers glyph and kerning lookups from it. load opens the faces, lists the
 * glyphs they have for kRanges, then takes metrics and pixels from a cache file whose key matches,
 * or bakes them and writes that file. The faces are installed only at the end, so a load must have
 * succeeded before any lookup. FontAtlasLoad runs the same load on another thread and hands the
 * atlas over once.
 */
#include "platform/render/gl/font_atlas.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <unordered_map>

// stb_truetype packs with stb_rect_pack's types when it comes first.
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "platform/core/assertion.h"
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
// Side, in texels, of a block filled with 255 that bake places among the glyphs; solidU_ and
// solidV_ point at its centre.
constexpr int kSolidSize = 4;

bool readFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable, so stb_truetype is not handed an empty buffer.
    return !out.empty();
}

}  // namespace

// Threads drawing distance fields at start-up; more gain little on the glyph count.
constexpr size_t kMaxBakeThreads = 8;

// One opened font with its glyph list and the lookup from code point to position in that list.
// glyphs and fontGlyph run in parallel and must grow together. stb_truetype keeps a pointer into
// the file's bytes rather than a copy, so they must stay in place for as long as info is used.
struct FontAtlas::Face {
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // Ems per font unit
    std::vector<AtlasGlyph> glyphs;
    std::vector<int> fontGlyph;  // stb_truetype's glyph index, per glyph
    std::array<int32_t, kDirect> direct{};
    std::unordered_map<char32_t, int32_t> others;
    int32_t fallback = -1;
    // Filled by the const kerning lookup, so even that call needs exclusive access if threads
    // share an atlas.
    mutable std::unordered_map<uint64_t, float> kerning;

    bool open(const std::filesystem::path& path, std::string& error) {
        if (!readFile(path, file)) {
            error = "cannot read font file \"" + path.string() + "\"";
            return false;
        }
        // Index 0 picks the first font when the file is a collection; a negative offset means the
        // format was not recognised.
        const int offset = stbtt_GetFontOffsetForIndex(file.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info, file.data(), offset)) {
            error = "\"" + path.string() + "\" is not a TrueType font";
            return false;
        }
        // The scale for an em of one pixel is the number of ems per font unit: at 2048 units per
        // em, an advance of 1024 becomes 0.5.
        emScale = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
        // Position 0 is a real glyph, so absence needs -1 rather than the zeros the array starts
        // with.
        direct.fill(-1);
        return true;
    }

    int32_t find(char32_t cp) const {
        if (cp < kDirect) return direct[cp];
        const auto it = others.find(cp);
        return it == others.end() ? -1 : it->second;
    }

    // Only the advance is set here; edges and texture coordinates come from bake or the cache.
    // Code points that share one font glyph still get an entry each.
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

namespace {

// The baked atlas is kept between launches: drawing the distance fields is most of a cold start.
constexpr char kCacheMagic[8] = {'K', 'Z', 'F', 'A', 'T', 'L', 'S', '2'};

// Takes the running hash as an argument, so several buffers can be chained into one key.
uint64_t fnv1a(const unsigned char* data, size_t size, uint64_t hash) {
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// Writes the value's raw bytes, so T must be trivially copyable and the file follows this
// machine's byte order and layout.
template <typename T>
void put(std::ofstream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
bool get(std::ifstream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

}  // namespace

// A variable that is set but empty counts as unset. An empty path tells load to work without a
// cache.
std::filesystem::path FontAtlas::cacheFile() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "kuzdra" / "font-atlas.bin";
    if (home && *home) return std::filesystem::path(home) / ".cache" / "kuzdra" / "font-atlas.bin";
    return {};
}

uint64_t FontAtlas::cacheKey(const std::vector<Face*>& faces) {
    // The fonts' bytes and everything that shapes the bake: another font or setting bakes afresh.
    uint64_t hash = 14695981039346656037ull;
    // The key does not cover the layout of AtlasGlyph or the way bake draws, so a change to either
    // needs a new kCacheMagic.
    const int settings[] = {kWidth,  kHeight,    static_cast<int>(kBakeSize * 100.0f),
                            kSpread, kSolidSize, static_cast<int>(kRanges.size())};
    hash = fnv1a(reinterpret_cast<const unsigned char*>(settings), sizeof settings, hash);
    for (const Face* f : faces) {
        hash = fnv1a(f->file.data(), f->file.size(), hash);
        const uint64_t count = f->glyphs.size();
        hash = fnv1a(reinterpret_cast<const unsigned char*>(&count), sizeof count, hash);
    }
    return hash;
}

bool FontAtlas::readCache(const std::filesystem::path& file, uint64_t key, const std::vector<Face*>& faces) {
    std::ifstream in(file, std::ios::binary);
    char magic[sizeof kCacheMagic];
    uint64_t stored = 0;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kCacheMagic, sizeof magic) != 0 ||
        !get(in, stored) || stored != key)
        return false;
    std::vector<std::vector<AtlasGlyph>> glyphs;
    for (const Face* f : faces) {
        // The file holds no counts: the lengths come from the faces' own lists. The key includes
        // those counts, which is why it has to match before anything is read.
        glyphs.emplace_back(f->glyphs.size());
        if (!in.read(reinterpret_cast<char*>(glyphs.back().data()),
                     static_cast<std::streamsize>(glyphs.back().size() * sizeof(AtlasGlyph))))
            return false;
    }
    float solidU = 0.0f, solidV = 0.0f;
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    if (!get(in, solidU) || !get(in, solidV) ||
        !in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())))
        return false;
    // Only a whole file is taken: nothing changes before every part has read.
    for (size_t i = 0; i < faces.size(); ++i) faces[i]->glyphs = std::move(glyphs[i]);
    pixels_ = std::move(pixels);
    solidU_ = solidU;
    solidV_ = solidV;
    return true;
}

// The order must mirror readCache: magic, key, each face's glyphs, the solid point, the pixels.
// Failures are not reported, since a missing cache only costs another bake at the next start.
void FontAtlas::writeCache(const std::filesystem::path& file, uint64_t key,
                           const std::vector<Face*>& faces) const {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written aside and renamed over, so a reader never sees half a file.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(kCacheMagic, sizeof kCacheMagic);
        put(out, key);
        for (const Face* f : faces)
            out.write(reinterpret_cast<const char*>(f->glyphs.data()),
                      static_cast<std::streamsize>(f->glyphs.size() * sizeof(AtlasGlyph)));
        put(out, solidU_);
        put(out, solidV_);
        out.write(reinterpret_cast<const char*>(pixels_.data()),
                  static_cast<std::streamsize>(pixels_.size()));
        if (!out) {
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // The block above has closed the stream, so its buffered bytes are out before the file takes
    // its final name.
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
}

// Defaulted here, where Face is complete, because destroying the owned faces needs its full
// definition.
FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;
FontAtlas& FontAtlas::operator=(FontAtlas&&) noexcept = default;

// For "Sans.ttf" the bold face is sought as "Sans-Bold.ttf" in the same folder. If it is not
// there, load gets an empty path and goes on with the regular face alone.
bool FontAtlas::loadFamily(const std::filesystem::path& regular, std::string& error) {
    const std::filesystem::path bold =
        regular.parent_path() / (regular.stem().string() + "-Bold" + regular.extension().string());
    std::error_code ec;
    return load(regular, std::filesystem::exists(bold, ec) ? bold : std::filesystem::path(), error);
}

struct FontAtlasLoad::Result {
    FontAtlas atlas;
    std::string error;
    bool ok = false;
};

FontAtlasLoad::FontAtlasLoad(std::filesystem::path regular)
    : result_(std::async(std::launch::async, [regular = std::move(regular)] {
          // The worker fills a result of its own that others reach only through the future, so no
          // lock is needed.
          auto result = std::make_unique<Result>();
          result->ok = result->atlas.loadFamily(regular, result->error);
          return result;
      })) {}

// A load never taken (the window failed to open) is waited for here, not left running.
FontAtlasLoad::~FontAtlasLoad() = default;

// Waits if the worker is still busy. Getting the result empties the future, so a second call is
// refused even if the first one reported an error. The target atlas is changed only on success.
bool FontAtlasLoad::take(FontAtlas& into, std::string& error) {
    if (!result_.valid()) {
        Assertion::fail("render", "a font atlas load is taken once");
        error = "the font atlas was taken already";
        return false;
    }
    const std::unique_ptr<Result> result = result_.get();
    if (!result->ok) {
        error = result->error;
        return false;
    }
    into = std::move(result->atlas);
    return true;
}

// Bold text falls back to the regular face when no bold one was installed.
const FontAtlas::Face& FontAtlas::face(FontFace which) const {
    return which == FontFace::Bold && bold_ ? *bold_ : *regular_;
}

bool FontAtlas::load(const std::filesystem::path& regularPath, const std::filesystem::path& boldPath,
                     std::string& error) {
    auto regular = std::make_unique<Face>();
    if (!regular->open(regularPath, error)) return false;
    // Bold is optional: if it cannot be opened, its error is dropped and loading continues.
    auto bold = std::make_unique<Face>();
    std::string boldError;
    if (boldPath.empty() || !bold->open(boldPath, boldError)) bold.reset();

    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&regular->info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * regular->emScale;
    // stb_truetype gives the descent as a negative number below the baseline; it is stored as a
    // positive distance. The line metrics come from the regular face and serve both.
    descent_ = static_cast<float>(-descent) * regular->emScale;
    lineGap_ = static_cast<float>(gap) * regular->emScale;

    // The key and the cache file both go through the faces in this order, regular first.
    std::vector<Face*> faces{regular.get()};
    if (bold) faces.push_back(bold.get());
    for (Face* f : faces) {
        // Glyph index 0 is the font's own missing-glyph shape. Such code points are left out, so
        // has reports them absent and glyph uses the fallback.
        for (const auto& [first, last] : kRanges)
            for (char32_t cp = first; cp <= last; ++cp)
                if (const int index = stbtt_FindGlyphIndex(&f->info, static_cast<int>(cp)); index != 0)
                    f->add(cp, index);
        f->fallback = f->find(kReplacementCharacter);
        if (f->fallback < 0) f->fallback = f->find('?');
    }

    const std::filesystem::path cache = cacheFile();
    const uint64_t key = cacheKey(faces);
    if (cache.empty() || !readCache(cache, key, faces)) {
        if (!bake(faces)) {
            error = "the glyphs of \"" + regularPath.string() + "\" do not fit a " + std::to_string(kWidth) +
                    " x " + std::to_string(kHeight) + " atlas";
            return false;
        }
        if (!cache.empty()) writeCache(cache, key, faces);
    }
    // glyph returns a reference for any code point, so an installed face must have a fallback. A
    // regular face without one fails the load, while a bold one is merely dropped below.
    if (regular->fallback < 0) {
        error = "\"" + regularPath.string() + "\" has neither U+FFFD nor '?'";
        return false;
    }
    regular_ = std::move(regular);
    bold_ = bold && bold->fallback >= 0 ? std::move(bold) : nullptr;
    return true;
}

bool FontAtlas::bake(const std::vector<Face*>& faces) {
    // Each glyph's distance field, then one packing of them all.
    struct Bitmap {
        Face* face;
        int32_t glyph;
        unsigned char* pixels;
        int width, height;
    };
    std::vector<Bitmap> bitmaps;
    for (Face* f : faces)
        for (size_t i = 0; i < f->glyphs.size(); ++i)
            bitmaps.push_back({f, static_cast<int32_t>(i), nullptr, 0, 0});
    // The distance fields are most of a cold start: each glyph's is its own, so threads share them out.
    const auto drawFrom = [&](size_t first, size_t step) {
        // With four threads, worker 1 draws glyphs 1, 5, 9 and so on. Each index belongs to one
        // worker, which writes only that bitmap and its glyph, and the list is not resized until
        // all have joined, so no lock is needed.
        for (size_t i = first; i < bitmaps.size(); i += step) {
            Bitmap& b = bitmaps[i];
            Face& f = *b.face;
            const float scale = stbtt_ScaleForMappingEmToPixels(&f.info, kBakeSize);
            int x = 0, y = 0;
            // The field is 128 on the outline and falls by 128 / kSpread per texel, reaching 0 at
            // kSpread texels outside, which is also the padding requested.
            b.pixels =
                stbtt_GetGlyphSDF(&f.info, scale, f.fontGlyph[static_cast<size_t>(b.glyph)], kSpread, 128,
                                  128.0f / static_cast<float>(kSpread), &b.width, &b.height, &x, &y);
            AtlasGlyph& g = f.glyphs[static_cast<size_t>(b.glyph)];
            g.left = static_cast<float>(x) / kBakeSize;
            g.right = static_cast<float>(x + b.width) / kBakeSize;
            // stb_truetype measures y downwards from the baseline; the flipped signs make up
            // positive. The edges include the padding, so they frame the whole bitmap rather than
            // the bare outline.
            g.top = static_cast<float>(-y) / kBakeSize;
            g.bottom = static_cast<float>(-(y + b.height)) / kBakeSize;
        }
    };
    // hardware_concurrency may return 0 when the number is unknown, and the clamp turns that into
    // 1. The calling thread takes share 0 itself, so one helper fewer is started.
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxBakeThreads);
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(drawFrom, t, threads);
    drawFrom(0, threads);
    for (std::thread& helper : helpers) helper.join();
    // Glyphs with no picture (spaces) take no room.
    std::erase_if(bitmaps, [](const Bitmap& b) { return b.pixels == nullptr; });

    // A gap of one texel keeps filtering from reaching a neighbour.
    std::vector<stbrp_rect> rects(bitmaps.size() + 1);
    for (size_t i = 0; i < bitmaps.size(); ++i)
        rects[i] = {static_cast<int>(i), bitmaps[i].width + 1, bitmaps[i].height + 1, 0, 0, 0};
    // One more rectangle, with an id just past the last bitmap, reserves room for the solid block.
    rects.back() = {static_cast<int>(bitmaps.size()), kSolidSize + 1, kSolidSize + 1, 0, 0, 0};
    // With as many nodes as the atlas is wide, stb_rect_pack does not need to round widths up.
    std::vector<stbrp_node> nodes(kWidth);
    stbrp_context packer;
    stbrp_init_target(&packer, kWidth, kHeight, nodes.data(), static_cast<int>(nodes.size()));
    const bool packed = stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size())) == 1;

    // Texels no glyph covers stay 0, which reads as far outside any outline.
    pixels_.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    for (const stbrp_rect& r : rects) {
        if (!r.was_packed) continue;
        if (static_cast<size_t>(r.id) == bitmaps.size()) {
            for (int y = 0; y < kSolidSize; ++y)
                std::memset(&pixels_[static_cast<size_t>(r.y + y) * kWidth + r.x], 255, kSolidSize);
            // The centre lies two texels from every edge of the block, so bilinear filtering there
            // reads nothing but 255.
            solidU_ = (static_cast<float>(r.x) + 0.5f * kSolidSize) / kWidth;
            solidV_ = (static_cast<float>(r.y) + 0.5f * kSolidSize) / kHeight;
            continue;
        }
        const Bitmap& b = bitmaps[static_cast<size_t>(r.id)];
        for (int y = 0; y < b.height; ++y)
            std::memcpy(&pixels_[static_cast<size_t>(r.y + y) * kWidth + r.x], b.pixels + y * b.width,
                        static_cast<size_t>(b.width));
        AtlasGlyph& g = b.face->glyphs[static_cast<size_t>(b.glyph)];
        // The coordinates span the bitmap alone, without the extra texel added for packing.
        g.u0 = static_cast<float>(r.x) / kWidth;
        g.v0 = static_cast<float>(r.y) / kHeight;
        g.u1 = static_cast<float>(r.x + b.width) / kWidth;
        g.v1 = static_cast<float>(r.y + b.height) / kHeight;
        g.visible = true;
    }
    // Runs even when packing failed, and the entries erased earlier held null, so every field
    // drawn is released.
    for (const Bitmap& b : bitmaps) stbtt_FreeSDF(b.pixels, nullptr);
    return packed;
}

// A code point missing from the bold face gives the bold fallback, not the regular face's glyph.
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
    // The left glyph fills the upper 32 bits and the right one the lower, so (2, 5) and (5, 2) are
    // separate entries. Both are known to be non-negative by now. Pairs without kerning are
    // remembered as 0 too.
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
