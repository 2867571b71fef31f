#pragma once

#include <filesystem>
#include <string>

#include "platform/ads/simulated_ads.h"

namespace kz {

class World;

// Draws every canvas of a world over the 3D view, and the full-screen advert
// card over everything. Needs a current OpenGL 3.3 core context for its whole life.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Loads the font (Latin and Cyrillic) and compiles shaders; false with `error` set.
    bool init(const std::filesystem::path& fontFile, std::string& error);
    void draw(World& world, int width, int height);
    // The advert card with its label, countdown and close button (see advert_layout.h).
    void drawAdvert(const SimulatedAds::Showing& showing, int width, int height);
    // Draw calls issued since the last draw().
    int drawCalls() const { return drawCalls_; }

private:
    int drawCalls_ = 0;
};

}  // namespace kz
