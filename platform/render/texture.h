#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/assets/fields.h"
#include "platform/core/color.h"
#include "platform/core/vector2.h"
#include "platform/core/vector4.h"

namespace kz {

// An image by asset name: <assets>/textures/<name>.json describes a pattern
// (see docs/textures.md); a name with no file gets a checker in colours of its
// own, so a scene can name textures before anyone draws them. Shared and
// immutable: a Texture is a cheap handle, empty for "none".
class Texture {
public:
    struct Data {
        std::string name;
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;  // rows from the bottom up, width × height
        bool generated = false;       // made up for a name with no file
    };

    Texture() = default;

    // The named texture; an empty one with `error` set when the name is not a
    // plain asset name or its file is malformed.
    static Texture get(std::string_view name, std::string& error);
    // A texture from a pattern description (the contents of a texture file).
    static bool fromJson(const Value& json, std::string name, Texture& out, std::vector<std::string>& errors);
    static Texture fromPixels(std::string name, int width, int height, std::vector<Color32> pixels);

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;
    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    bool generated() const { return data_ && data_->generated; }
    const std::vector<Color32>& pixels() const;
    // The pixel at (x, y), each wrapped into the image; clear for no texture.
    Color32 GetPixel(int x, int y) const;

    friend bool operator==(const Texture& a, const Texture& b) { return a.data_ == b.data_; }

private:
    friend struct AssetFormat<Texture>;
    explicit Texture(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

template <>
struct AssetFormat<Texture> {
    static constexpr std::string_view folder = "textures";
    static constexpr std::string_view kind = "texture";
    static bool parse(const Value& json, std::string name, Texture& out, std::vector<std::string>& errors) {
        return Texture::fromJson(json, std::move(name), out, errors);
    }
    // A checker in colours of the name's own, logged once.
    static Texture fallback(std::string_view name, const std::filesystem::path& file);
};

// A picture for the interface: a texture, the part of it shown, and the pivot.
// Sprites are named like textures; a sprite shows the whole texture of its name.
class Sprite {
public:
    Sprite() = default;
    static Sprite get(std::string_view name, std::string& error);
    static Sprite fromTexture(Texture texture);

    explicit operator bool() const { return static_cast<bool>(texture_); }
    const std::string& name() const { return texture_.name(); }
    const Texture& texture() const { return texture_; }
    // In pixels: x, y, width, height.
    Vector4 rect() const { return rect_; }
    // In [0, 1] of the rect; (0.5, 0.5) is the centre.
    Vector2 pivot() const { return pivot_; }

    friend bool operator==(const Sprite& a, const Sprite& b) {
        return a.texture_ == b.texture_ && a.rect_ == b.rect_;
    }

private:
    Texture texture_;
    Vector4 rect_;
    Vector2 pivot_{0.5f, 0.5f};
};

// Scenes write textures and sprites as asset names, or null for none.
template <>
struct FieldCodec<Texture> {
    static std::string label() { return "Texture"; }
    static bool load(Texture& f, const Value& v, LoadContext& ctx) { return loadAssetField(f, v, ctx); }
    static Value dump(const Texture& f, DumpContext&) { return f ? Value(f.name()) : Value(); }
    static void copy(Texture& d, const Texture& s, CopyContext&) { d = s; }
};
template <>
struct FieldCodec<Sprite> {
    static std::string label() { return "Sprite"; }
    static bool load(Sprite& f, const Value& v, LoadContext& ctx);
    static Value dump(const Sprite& f, DumpContext&) { return f ? Value(f.name()) : Value(); }
    static void copy(Sprite& d, const Sprite& s, CopyContext&) { d = s; }
};

}  // namespace kz
