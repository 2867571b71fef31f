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
    // After a frame is presented: waits until it is drawn whole when `always`, or on a software rasteriser,
    // which shades it on threads of its own while the caller goes on and frees the frame's buffers only once
    // it is drawn; left to run ahead, it holds some 70 MB more (and a run that never sleeps, without bound).
    void finishFrame(bool always) const;
    // The frame just drawn as RGBA rows, top row first.
    std::vector<uint8_t> readPixels(int width, int height) const;

private:
    void drawScene(World& world, int width, int height);

    SceneRenderer scene_;
    SceneTarget sceneTarget_;
    UiRenderer ui_;
};

}  // namespace kz
