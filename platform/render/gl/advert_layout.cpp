/*
 * Derives the advert's card and its close button from the screen size, taking margin and button
 * from the shorter side so that both orientations match.
 */
#include "platform/render/gl/advert_layout.h"

#include <algorithm>

namespace kz {

AdvertLayout AdvertLayout::of(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float margin = std::min(w, h) * 0.06f;
    AdvertLayout layout;
    layout.card = Rect(margin, margin, w - 2.0f * margin, h - 2.0f * margin);
    const float button = std::max(44.0f, std::min(w, h) * 0.1f);
    // On 1000 × 500 the margin is 30 and the button 50, so its lower-left corner lies at (905,
    // 405).
    layout.closeButton = Rect(layout.card.x + layout.card.width - button - margin * 0.5f,
                              layout.card.y + layout.card.height - button - margin * 0.5f, button, button);
    return layout;
}

}  // namespace kz
