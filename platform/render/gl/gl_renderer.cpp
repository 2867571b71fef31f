/*
 * Builds a frame in layers: the world first, then the canvases at window size, then the advert if
 * one is showing. The world goes through a target of the preset's scaled size and is presented to
 * the window before anything is laid over it. An init must succeed before the first render, and
 * readPixels reads whatever the last drawing left behind.
 */
#include "platform/render/gl/gl_renderer.h"

#include <cstring>

#include <epoxy/gl.h>

#include "platform/app/quality_settings.h"
#include "platform/core/world.h"

namespace kz {

bool GlRenderer::init(const std::filesystem::path& fontFile, std::string& error) {
    return scene_.init(error) && ui_.init(fontFile, error);
}

bool GlRenderer::init(FontAtlasLoad& fonts, std::string& error) {
    return scene_.init(error) && ui_.init(fonts, error);
}

void GlRenderer::render(World& world, int width, int height) {
    drawScene(world, width, height);
    ui_.draw(world, width, height);
    if (const auto& showing = world.service<SimulatedAds>().showing()) ui_.drawAdvert(*showing, width, height);
}

void GlRenderer::drawScene(World& world, int width, int height) {
    const QualityPreset& quality = QualitySettings::current();
    const int drawnWidth = quality.scaledPixels(width), drawnHeight = quality.scaledPixels(height);
    // The size test comes first, so bind is not called for an empty window. When bind fails the
    // scene is still drawn, straight at window size with no present.
    if (width > 0 && height > 0 &&
        sceneTarget_.bind(drawnWidth, drawnHeight, quality.antiAliasing, width, height)) {
        scene_.draw(world, drawnWidth, drawnHeight);
        sceneTarget_.present(width, height);
    } else {
        scene_.draw(world, width, height);
    }
}

void GlRenderer::finishFrame(bool always) const {
    if (always || scene_.softwareRasteriser()) glFinish();
}

std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL reads bottom row first; images are stored top row first.
    std::vector<uint8_t> line(row);
    // Swaps rows from both ends inwards: with height 5, rows 0 and 4, then 1 and 3, change places
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + row * static_cast<size_t>(y);
        uint8_t* b = pixels.data() + row * static_cast<size_t>(height - 1 - y);
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    return pixels;
}

}  // namespace kz
