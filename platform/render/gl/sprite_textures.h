#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

namespace kz {

// The game's sprites as OpenGL textures, made on first use and kept. Needs a
// current OpenGL 3.3 core context for its whole life.
class SpriteTextures {
public:
    struct Entry {
        GLuint texture = 0;  // 0: the sprite does not load (logged once)
        int width = 0, height = 0;
    };

    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    const Entry& get(std::string_view name);

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
};

}  // namespace kz
