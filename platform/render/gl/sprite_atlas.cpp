#include "platform/render/gl/sprite_atlas.h"

#include <algorithm>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl/mip_chain.h"
#include "platform/render/texture.h"

namespace kz {

namespace {

// Each sprite's edge pixels are repeated this far around it, so that
// filtering and the smaller mipmap levels never reach a neighbour.
constexpr int kMargin = 4;
constexpr int kPageLevels = 2;

// A slot's side on whole blocks of the smallest mipmap level.
int alignedToBlock(int n) {
    constexpr int kBlock = 1 << kPageLevels;
    return (n + kBlock - 1) / kBlock * kBlock;
}

void setFiltering(GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    for (auto& [name, e] : entries_)
        if (e.texture && e.texture != page_) glDeleteTextures(1, &e.texture);
    if (page_) glDeleteTextures(1, &page_);
}

bool SpriteAtlas::place(int width, int height, int& x, int& y) {
    const int w = alignedToBlock(width + 2 * kMargin), h = alignedToBlock(height + 2 * kMargin);
    if (w > kPageSize || h > kPageSize) return false;
    if (shelfX_ + w > kPageSize) shelfY_ += shelfHeight_, shelfX_ = 0, shelfHeight_ = 0;
    if (shelfY_ + h > kPageSize) return false;
    x = shelfX_ + kMargin, y = shelfY_ + kMargin;
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const SpriteAtlas::Entry& SpriteAtlas::get(std::string_view name) {
    if (const auto it = entries_.find(name); it != entries_.end()) return it->second;
    Entry& e = entries_[std::string(name)];
    std::string error;
    const Sprite sprite = Sprite::get(name, error);
    if (!sprite || sprite.texture().width() <= 0 || sprite.texture().height() <= 0) {
        Log::error("render", "sprite \"" + std::string(name) + "\": " + error + "; drawing a plain colour");
        return e;
    }
    const Texture& texture = sprite.texture();
    e.width = texture.width(), e.height = texture.height();
    const auto* pixels = reinterpret_cast<const uint8_t*>(texture.pixels().data());
    int x = 0, y = 0;
    if (!place(e.width, e.height, x, y)) {
        glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        setFiltering(GL_CLAMP_TO_EDGE);
        // Rows come bottom first, as OpenGL reads them.
        uploadMipChain(GL_RGBA8, GL_RGBA, 4, e.width, e.height, pixels, kWholeMipChain);
        e.uv = Rect(0.0f, 0.0f, 1.0f, 1.0f);
        return e;
    }
    if (!page_) {
        glGenTextures(1, &page_);
        glBindTexture(GL_TEXTURE_2D, page_);
        setFiltering(GL_CLAMP_TO_EDGE);
        // Cleared, levels and all, so that no texel is left undefined.
        const std::vector<uint8_t> clear(static_cast<size_t>(kPageSize) * kPageSize * 4);
        uploadMipChain(GL_RGBA8, GL_RGBA, 4, kPageSize, kPageSize, clear.data(), kPageLevels);
    }
    // The picture with its edges stretched over the margin, out to its whole slot (blocks of the smallest level).
    const int w = alignedToBlock(e.width + 2 * kMargin), h = alignedToBlock(e.height + 2 * kMargin);
    std::vector<Color32> framed(static_cast<size_t>(w) * h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const int sx = std::clamp(col - kMargin, 0, e.width - 1), sy = std::clamp(row - kMargin, 0, e.height - 1);
            framed[static_cast<size_t>(row) * w + col] = texture.pixels()[static_cast<size_t>(sy) * e.width + sx];
        }
    glBindTexture(GL_TEXTURE_2D, page_);
    uploadSubMipChain(GL_RGBA, 4, x - kMargin, y - kMargin, w, h, reinterpret_cast<const uint8_t*>(framed.data()),
                      kPageLevels);
    e.texture = page_;
    const float page = static_cast<float>(kPageSize);
    e.uv = Rect(static_cast<float>(x) / page, static_cast<float>(y) / page, static_cast<float>(e.width) / page,
                static_cast<float>(e.height) / page);
    return e;
}

}  // namespace kz
