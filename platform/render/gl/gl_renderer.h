#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/gl/scene_renderer.h"
#include "platform/render/gl/scene_target.h"
#include "platform/render/gl/ui_renderer.h"

namespace kz {

class World;

// One frame of the window: the 3D view at the resolution and smoothing of the
// quality preset, the canvases, then the advert when one is showing. Needs a
// current OpenGL 3.3 core context for its whole life.
class GlRenderer {
public:
    bool init(const std::filesystem::path& fontFile, std::string& error);
    // The same with the fonts being loaded meanwhile (the window's start: they load while its context opens).
    bool init(FontAtlasLoad& fonts, std::string& error);
    void render(World& world, int width, int height);
    // Draw calls of the last frame.
    int drawCalls() const { return scene_.drawCalls() + ui_.drawCalls(); }
    // The frame just drawn as RGBA rows, top row first.
    std::vector<uint8_t> readPixels(int width, int height) const;

private:
    void drawScene(World& world, int width, int height);

    SceneRenderer scene_;
    SceneTarget sceneTarget_;
    UiRenderer ui_;
};

}  // namespace kz
