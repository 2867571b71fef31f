#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/simulated_ads.h"

namespace kz {

class FontAtlasLoad;
class World;

// Draws every canvas of a world over the 3D view, and the full-screen advert
// card over everything. Canvases go by sortingOrder, then hierarchy order,
// and within a canvas in hierarchy order; hidden objects and disabled
// components are not drawn; what lies under an enabled RectMask shows only
// inside RectMask::clipRectFor (a scissor). Text and plain colours share one
// font atlas, so a frame takes a draw call per change of picture or clip. Needs a current OpenGL
// 3.3 core context for its whole life.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Loads the font (Latin and Cyrillic; the bold face is the file with
    // "-Bold" added to its name, when there is one) and compiles shaders; an
    // empty path takes DejaVu Sans. False with `error` set.
    bool init(const std::filesystem::path& fontFile, std::string& error);
    // The same with fonts being loaded already (see FontAtlasLoad): waits for them.
    bool init(FontAtlasLoad& fonts, std::string& error);
    void draw(World& world, int width, int height);
    // The advert card with its label, countdown and close button (see advert_layout.h).
    void drawAdvert(const SimulatedAds::Showing& showing, int width, int height);
    // Draw calls issued since the last draw().
    int drawCalls() const { return drawCalls_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
};

}  // namespace kz
