#pragma once

#include "platform/ui/rect.h"

namespace kz {

// Where the full-screen advert's parts lie on a screen of that size, in
// pixels from the bottom-left corner: the window routes clicks by the same
// rectangles the renderer draws.
struct AdvertLayout {
    Rect card;
    Rect closeButton;
    static AdvertLayout of(int width, int height);
};

}  // namespace kz
