/*
 * Builds mip levels on the CPU and hands them to the bound 2D texture. forEachLevel() makes each
 * level from the one before with halveImage(), and the two upload functions give it a callback
 * that issues the GL call for one level. Both set the unpack alignment to 1, because the rows are
 * tightly packed, and leave it set.
 */
#include "platform/render/gl/mip_chain.h"

#include <algorithm>

namespace kz {

std::vector<uint8_t> halveImage(const uint8_t* pixels, int width, int height, int channels) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    const auto at = [&](int x, int y, int c) {
        // The clamp acts only on a side of 1, whose single row or column is read twice; a width of
        // 5 gives 2 texels, from columns 0 to 3.
        x = std::min(x, width - 1), y = std::min(y, height - 1);
        return static_cast<unsigned>(pixels[(static_cast<size_t>(y) * width + x) * channels + c]);
    };
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: a sum of 6 gives 2, a sum of 5 gives 1.
                out[(static_cast<size_t>(y) * w + x) * channels + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

namespace {

// Calls `level(index, width, height, pixels)` for level 0 and up to `levels` halvings of it, stopping at 1 x 1
// (a chain past it would leave a texture incomplete); returns how many halvings were made.
template <typename Level>
int forEachLevel(int channels, int width, int height, const uint8_t* pixels, int levels, Level&& level) {
    level(0, width, height, pixels);
    std::vector<uint8_t> smaller;
    int made = 0;
    for (; made < levels && (width > 1 || height > 1); ++made) {
        // Needs the old width and height, so these are halved only afterwards.
        smaller = halveImage(pixels, width, height, channels);
        width = std::max(1, width / 2), height = std::max(1, height / 2);
        pixels = smaller.data();
        level(made + 1, width, height, pixels);
    }
    return made;
}

}  // namespace

void uploadMipChain(GLint internalFormat, GLenum format, int channels, int width, int height, const uint8_t* pixels,
                    int levels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int made = forEachLevel(channels, width, height, pixels, levels, [&](int i, int w, int h, const uint8_t* p) {
        glTexImage2D(GL_TEXTURE_2D, i, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, p);
    });
    // Without this limit GL would expect levels down to 1 x 1 and treat a shorter chain as
    // incomplete when mipmapping.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, made);
}

void uploadSubMipChain(GLenum format, int channels, int x, int y, int width, int height, const uint8_t* pixels,
                       int levels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    forEachLevel(channels, width, height, pixels, levels, [&](int i, int w, int h, const uint8_t* p) {
        glTexSubImage2D(GL_TEXTURE_2D, i, x >> i, y >> i, w, h, format, GL_UNSIGNED_BYTE, p);
    });
}

}  // namespace kz
