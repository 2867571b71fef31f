#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace kz {

// The next smaller level of a mip chain: max(1, width / 2) x max(1, height / 2) texels, each the rounded mean
// of the 2 x 2 below it (its edge texels repeated where an odd side has none). `channels` bytes a texel.
std::vector<uint8_t> halveImage(const uint8_t* pixels, int width, int height, int channels);

// Levels down to 1 x 1, whatever the size.
constexpr int kWholeMipChain = 32;

// Uploads `pixels` as level 0 of the bound 2D texture and up to `levels` smaller ones halved on the CPU: a software
// rasteriser makes glGenerateMipmap a draw, with a shader compiled on first use, which costs tens of
// milliseconds at start-up. Rows as glTexImage2D takes them (unpack alignment 1).
void uploadMipChain(GLint internalFormat, GLenum format, int channels, int width, int height, const uint8_t* pixels,
                    int levels);

// The same into a region of the bound texture's levels 0 to `levels`, which it must have: x, y, width and
// height are whole multiples of 2^levels, so that each smaller level's texels lie inside the region.
void uploadSubMipChain(GLenum format, int channels, int x, int y, int width, int height, const uint8_t* pixels,
                       int levels);

}  // namespace kz
