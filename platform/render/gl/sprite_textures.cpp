/*
 * Turns a sprite's name into a mipmapped, repeating texture on the first request and hands back
 * the stored entry on later ones.
 */
#include "platform/render/gl/sprite_textures.h"

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace kz {

SpriteTextures::~SpriteTextures() {
    for (auto& [name, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
}

const SpriteTextures::Entry& SpriteTextures::get(std::string_view name) {
    if (const auto it = entries_.find(name); it != entries_.end()) return it->second;
    // The entry goes into the map before loading, so a name that fails keeps texture 0 and is
    // neither tried nor logged again. Elements of an unordered_map stay put when it grows, so a
    // returned reference remains valid while this object lives.
    Entry& e = entries_[std::string(name)];
    std::string error;
    const Sprite sprite = Sprite::get(name, error);
    if (!sprite) {
        Log::error("render", "sprite \"" + std::string(name) + "\": " + error + "; drawing a plain colour");
        return e;
    }
    const Texture& texture = sprite.texture();
    e.width = texture.width();
    e.height = texture.height();
    glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    // Makes OpenGL read the rows as tightly packed, whatever alignment was set before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows come bottom first, as OpenGL reads them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e.width, e.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return e;
}

}  // namespace kz
