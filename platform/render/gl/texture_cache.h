#pragma once

#include <cstdint>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/gl/scene_collector.h"
#include "platform/render/texture.h"

namespace kz {

// The GL textures of the engine's textures, uploaded from their pixels on
// first use (so what is drawn is exactly what headless code reads with
// GetPixel), repeating and mipmapped. A texture not drawn for a while is let
// go. Needs a current context.
class TextureCache final : public TextureIds {
public:
    TextureCache() = default;
    ~TextureCache() override;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void init();
    // The GL texture for `texture`; plain white for none.
    GLuint get(const Texture& texture);
    uint32_t idOf(const Texture& texture) override { return get(texture); }
    GLuint white() const { return white_; }
    // Once per frame: now and then forgets textures unused for kKeepFrames frames.
    void endFrame();

private:
    static constexpr int64_t kKeepFrames = 600;
    struct Entry {
        Texture texture;  // keeps the pixels, and so the key, alive
        GLuint id = 0;
        int64_t lastUsed = 0;
    };
    std::unordered_map<const void*, Entry> entries_;
    GLuint white_ = 0;
    int64_t frame_ = 0;
};

}  // namespace kz
