#include "platform/render/gl/mip_chain.h"

#include <algorithm>

namespace kz {

std::vector<uint8_t> halveImage(const uint8_t* pixels, int width, int height, int channels) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    const auto at = [&](int x, int y, int c) {
        x = std::min(x, width - 1), y = std::min(y, height - 1);
        return static_cast<unsigned>(pixels[(static_cast<size_t>(y) * width + x) * channels + c]);
    };
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                     at(2 * x + 1, 2 * y + 1, c);
                out[(static_cast<size_t>(y) * w + x) * channels + c] = static_cast<uint8_t>((sum + 2) / 4);
            }
    return out;
}

void uploadMipChain(GLint internalFormat, GLenum format, int channels, int width, int height, const uint8_t* pixels,
                    int levels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    std::vector<uint8_t> level;
    int made = 0;
    // A 1 x 1 level is the last: a chain past it would leave the texture incomplete.
    for (; made < levels && (width > 1 || height > 1); ++made) {
        level = halveImage(pixels, width, height, channels);
        width = std::max(1, width / 2), height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, made + 1, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
                     level.data());
        pixels = level.data();
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, made);
}

}  // namespace kz
