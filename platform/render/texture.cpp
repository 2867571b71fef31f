/*
 * Makes images in memory, either from a JSON pattern description or, when a name has no file, from
 * the name alone. fromJson gathers every complaint about the description first and paints only if
 * there was none; fallback skips the parsing and paints a checker coloured by a hash of the name.
 * Both go through paint, which depends on nothing but its PatternSpec, so equal specs give equal
 * pixels. The result sits behind a shared handle to constant data, and a sprite wraps such a
 * handle with a rect covering the whole image.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <filesystem>

#include "platform/assets/field_context.h"
#include "platform/core/log.h"

namespace kz {

namespace {

// Bounds the cell count as well as the sides, so x * cells in paint stays below 2048 × 2048 and
// fits an int.
constexpr int kMaxSize = 2048;
constexpr int kGeneratedSize = 64;
constexpr int kGeneratedCells = 8;

// name() and pixels() return references, so an empty handle needs objects that outlive the call.
const std::string kNoName;
const std::vector<Color32> kNoPixels;

uint32_t hashOf(std::string_view s) {
    uint32_t h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended, which would make the hash depend on
    // whether char is signed.
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Same stream on every run; textures never draw from the game's random numbers.
uint32_t xorshift(uint32_t& state) {
    // A state of 0 would stay 0 through all three shifts, so the caller must start from another
    // value.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

enum class Pattern { Solid, Checker, Stripes, Gradient, Noise, Disc };

// The defaults stand for whatever a description leaves out: 64 × 64 pixels, 8 cells, white and
// black.
struct PatternSpec {
    Pattern pattern = Pattern::Checker;
    int width = kGeneratedSize;
    int height = kGeneratedSize;
    int cells = kGeneratedCells;
    bool vertical = false;
    uint32_t seed = 1;
    Color32 a{255, 255, 255, 255};
    Color32 b{0, 0, 0, 255};
};

// Works out a mix t for each pixel, 0 giving colour a and 1 giving b. Width and height must be at
// least 1, as both are divisors. Rows run from the bottom up, so a gradient starts with a at the
// bottom.
std::vector<Color32> paint(const PatternSpec& p) {
    std::vector<Color32> pixels(static_cast<size_t>(p.width) * p.height);
    // Seeds 0 and 1 therefore give the same noise.
    uint32_t state = p.seed ? p.seed : 1u;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Integer division gives the cell: with 64 pixels and 8 cells, x = 7 is in cell 0 (56
            // / 64) and x = 8 in cell 1 (64 / 64).
            const int cx = x * p.cells / p.width;
            const int cy = y * p.cells / p.height;
            float t = 0.0f;
            switch (p.pattern) {
                case Pattern::Solid:
                    break;
                case Pattern::Checker:
                    t = static_cast<float>((cx + cy) % 2);
                    break;
                case Pattern::Stripes:
                    // Vertical stripes change along x, horizontal ones along y.
                    t = static_cast<float>((p.vertical ? cx : cy) % 2);
                    break;
                case Pattern::Gradient:
                    // Dividing by height - 1 lets the top row reach b exactly; a single row has no
                    // range and stays a.
                    t = p.height > 1 ? static_cast<float>(y) / (p.height - 1) : 0.0f;
                    break;
                case Pattern::Noise:
                    t = static_cast<float>(xorshift(state) & 0xffff) / 65535.0f;
                    break;
                case Pattern::Disc: {
                    // The first colour inside the ellipse touching the edges, the second outside,
                    // blended over about a pixel so round buttons keep a smooth rim.
                    const float u = (static_cast<float>(x) + 0.5f) / p.width * 2.0f - 1.0f;
                    const float v = (static_cast<float>(y) + 0.5f) / p.height * 2.0f - 1.0f;
                    // One pixel of the shorter side, in coordinates that run from -1 to 1. For 64
                    // pixels it is 0.03125, so t rises from 0 at distance 0.96875 to 1 at distance
                    // 1.
                    const float rim = 2.0f / static_cast<float>(std::min(p.width, p.height));
                    t = std::clamp((std::sqrt(u * u + v * v) - 1.0f + rim) / rim, 0.0f, 1.0f);
                    break;
                }
            }
            pixels[static_cast<size_t>(y) * p.width + x] = Color32::Lerp(p.a, p.b, t);
        }
    return pixels;
}

// A checker in two shades of one colour picked by the name: different names look different.
PatternSpec generatedFor(std::string_view name) {
    const uint32_t h = hashOf(name);
    PatternSpec p;
    // Seven bits of the hash give 0 to 127 per channel. The light shade adds 128 and the dark one
    // 32, so neither overflows a byte and they always differ by 96: bits worth 64 give 192 and 96.
    const auto channel = [&](int shift, int base) {
        return static_cast<uint8_t>(base + ((h >> shift) & 0x7f));
    };
    p.a = Color32(channel(0, 128), channel(8, 128), channel(16, 128), 255);
    p.b = Color32(channel(0, 32), channel(8, 32), channel(16, 32), 255);
    return p;
}

void readInt(const Value& json, std::string_view key, int& out, int min, int max,
             std::vector<std::string>& errors) {
    // A missing key keeps the default in `out`, and so does a bad value, which also adds a
    // message. The range is checked before the cast narrows the number to int.
    const Value* v = json.find(key);
    if (!v) return;
    if (!v->isInt() || v->asInt() < min || v->asInt() > max)
        errors.push_back(std::string(key) + ": expected a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max) + ", got " + v->toJson());
    else
        out = static_cast<int>(v->asInt());
}

}  // namespace

Texture Texture::fromPixels(std::string name, int width, int height, std::vector<Color32> pixels) {
    // GetPixel indexes without a bounds check, so a pixel count that does not match the size must
    // never get into a handle; the caller gets an empty texture instead.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return {};
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->width = width;
    data->height = height;
    data->pixels = std::move(pixels);
    return Texture(std::move(data));
}

bool Texture::fromJson(const Value& json, std::string name, Texture& out, std::vector<std::string>& errors) {
    // The list may already hold messages, so success is judged by whether it grew, not by whether
    // it is empty.
    const size_t before = errors.size();
    if (!json.isObject()) {
        errors.push_back("expected an object with a \"pattern\"");
        return false;
    }
    static constexpr std::string_view kKeys[] = {"pattern",   "width",  "height", "cells",
                                                 "direction", "colors", "seed"};
    // A misspelt key is an error; otherwise its setting would silently keep the default.
    for (const auto& [key, value] : json.members())
        if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
            errors.push_back(key + ": unknown key");
    PatternSpec p;
    static const std::pair<const char*, Pattern> kPatterns[] = {{"solid", Pattern::Solid},
                                                                {"checker", Pattern::Checker},
                                                                {"stripes", Pattern::Stripes},
                                                                {"gradient", Pattern::Gradient},
                                                                {"noise", Pattern::Noise},
                                                                {"disc", Pattern::Disc}};
    const Value* pattern = json.find("pattern");
    // A missing pattern, or one that is not a string, matches no entry and gets the same message
    // as an unknown name.
    const auto known = std::find_if(std::begin(kPatterns), std::end(kPatterns), [&](const auto& entry) {
        return pattern && pattern->isString() && pattern->asString() == entry.first;
    });
    if (known == std::end(kPatterns))
        errors.push_back("pattern: expected \"solid\", \"checker\", \"stripes\", \"gradient\", \"noise\" or \"disc\"");
    else
        p.pattern = known->second;
    readInt(json, "width", p.width, 1, kMaxSize, errors);
    readInt(json, "height", p.height, 1, kMaxSize, errors);
    readInt(json, "cells", p.cells, 1, kMaxSize, errors);
    int seed = 1;
    readInt(json, "seed", seed, 0, 1 << 30, errors);
    p.seed = static_cast<uint32_t>(seed);
    if (const Value* d = json.find("direction")) {
        if (!d->isString() || (d->asString() != "horizontal" && d->asString() != "vertical"))
            errors.push_back("direction: expected \"horizontal\" or \"vertical\"");
        else
            p.vertical = d->asString() == "vertical";
    }
    if (const Value* colors = json.find("colors")) {
        if (!colors->isArray() || colors->asArray().empty() || colors->asArray().size() > 2) {
            errors.push_back("colors: expected one or two colours");
        } else {
            // The colour loader reports to a context of its own; its errors are then copied to
            // `errors` under "colors", with the scope marking which element was being read.
            LoadContext ctx("colors");
            Color read[2] = {Color::white(), Color::black()};
            for (size_t i = 0; i < colors->asArray().size(); ++i) {
                FieldScope scope(ctx, "[" + std::to_string(i) + "]");
                detail::loadColor(colors->asArray()[i], read[i], ctx);
            }
            for (const AssetError& e : ctx.errors()) errors.push_back("colors" + e.field + ": " + e.message);
            p.a = Color32(read[0]);
            // A single colour is used for both ends, so any pattern comes out flat instead of
            // fading to black.
            p.b = colors->asArray().size() == 2 ? Color32(read[1]) : p.a;
        }
    }
    // Nothing is painted and `out` is left untouched after any error.
    if (errors.size() != before) return false;
    out = fromPixels(std::move(name), p.width, p.height, paint(p));
    return true;
}

Texture Texture::get(std::string_view name, std::string& error) {
    return AssetLibrary<Texture>::get(name, error);
}

Texture AssetFormat<Texture>::fallback(std::string_view name, const std::filesystem::path& file) {
    // Fills the data directly because fromPixels would leave `generated` false.
    auto data = std::make_shared<Texture::Data>();
    const PatternSpec p = generatedFor(name);
    *data = Texture::Data{std::string(name), p.width, p.height, paint(p), true};
    Log::info("render", "texture \"" + std::string(name) + "\" has no file " + file.string() +
                            "; using a generated checker");
    return Texture(std::move(data));
}

const std::string& Texture::name() const {
    return data_ ? data_->name : kNoName;
}

const std::vector<Color32>& Texture::pixels() const {
    return data_ ? data_->pixels : kNoPixels;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (!data_) return {};
    // The remainder of a negative number is negative in C++, hence the added n: for n = 64, -1
    // becomes 63 and 64 becomes 0.
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    return data_->pixels[static_cast<size_t>(wrap(y, data_->height)) * data_->width + wrap(x, data_->width)];
}

Sprite Sprite::fromTexture(Texture texture) {
    Sprite s;
    // The size must be read before the move below, which empties `texture` and would make both
    // sides 0.
    s.rect_ = Vector4(0.0f, 0.0f, static_cast<float>(texture.width()), static_cast<float>(texture.height()));
    s.texture_ = std::move(texture);
    return s;
}

Sprite Sprite::get(std::string_view name, std::string& error) {
    Texture texture = Texture::get(name, error);
    return texture ? fromTexture(std::move(texture)) : Sprite{};
}

bool FieldCodec<Sprite>::load(Sprite& f, const Value& v, LoadContext& ctx) {
    Texture texture;
    const bool ok = loadAssetField(texture, v, ctx);
    // Assigned whatever `ok` says: a texture left empty gives an empty sprite, so no earlier
    // picture stays behind.
    f = texture ? Sprite::fromTexture(std::move(texture)) : Sprite{};
    return ok;
}

}  // namespace kz
