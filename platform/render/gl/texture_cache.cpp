/*
 * Uploads a texture's pixels the first time it is asked for and hands out the same GL name
 * afterwards. A lookup stamps its entry with the current frame, and endFrame, which also advances
 * the frame count, deletes entries whose stamp has grown old. init must come before get, or an
 * empty texture yields 0 instead of white.
 */
#include "platform/render/gl/texture_cache.h"

#include "platform/render/gl/mip_chain.h"

namespace kz {

namespace {

GLuint upload(int width, int height, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Both run from the bottom row up.
    uploadMipChain(GL_RGBA8, GL_RGBA, 4, width, height, static_cast<const uint8_t*>(pixels), kWholeMipChain);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return id;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
    if (white_) glDeleteTextures(1, &white_);
}

void TextureCache::init() {
    static_assert(sizeof(Color32) == 4, "texture pixels are RGBA bytes");
    const Color32 white{255, 255, 255, 255};
    white_ = upload(1, 1, &white);
}

GLuint TextureCache::get(const Texture& texture) {
    if (!texture) return white_;
    const void* key = &texture.pixels();
    auto it = entries_.find(key);
    if (it == entries_.end())
        it = entries_
                 .emplace(key,
                          Entry{texture, upload(texture.width(), texture.height(), texture.pixels().data())})
                 .first;
    it->second.lastUsed = frame_;
    return it->second.id;
}

void TextureCache::endFrame() {
    // Sweeps come 600 frames apart, so an entry last used at frame 601 survives the one at 1200
    // (599 frames old) and goes at 1800.
    if (++frame_ % kKeepFrames != 0) return;
    std::erase_if(entries_, [&](auto& item) {
        if (frame_ - item.second.lastUsed < kKeepFrames) return false;
        glDeleteTextures(1, &item.second.id);
        return true;
    });
}

}  // namespace kz
