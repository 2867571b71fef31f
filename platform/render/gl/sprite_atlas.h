#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/ui/rect.h"

namespace kz {

// The game's sprites packed into one texture page on first use, so that
// pictures and text share draw calls; a sprite too large for what is left of
// the page gets a texture of its own. Needs a current OpenGL 3.3 core
// context for its whole life.
class SpriteAtlas {
public:
    // Room for the game's UI pictures (8 to 128 pixels a side) many times over; a page of RGBA and its
    // levels is 5.3 MB.
    static constexpr int kPageSize = 1024;

    struct Entry {
        GLuint texture = 0;  // The page or its own; 0: the sprite does not load (logged once)
        Rect uv;             // Where it lies in the texture
        int width = 0, height = 0;
    };

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    const Entry& get(std::string_view name);

private:
    // A place on the page for a picture of that size (with its margin), or false.
    bool place(int width, int height, int& x, int& y);

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    GLuint page_ = 0;
    // Shelves of the page: the current one's top and height, and how far along it is filled.
    int shelfY_ = 0, shelfHeight_ = 0, shelfX_ = 0;
};

}  // namespace kz
