/*
 * Lays out the advert for five screen shapes, from 100 by 100 to 2560 by 1440, and checks that the
 * card stays on the screen and the button within the card.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/advert_layout.h"

namespace kz {
namespace {

// Shared edges count as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(AdvertLayout, CloseButtonSitsInTheCardsUpperRightOnEveryScreen) {
    for (auto [w, h] : {std::pair{1280, 720}, {720, 1280}, {320, 240}, {2560, 1440}, {100, 100}}) {
        const AdvertLayout l = AdvertLayout::of(w, h);
        const Rect screen(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        EXPECT_TRUE(inside(l.card, screen)) << w << "x" << h;
        EXPECT_TRUE(inside(l.closeButton, l.card)) << w << "x" << h;
        EXPECT_GE(l.closeButton.width, 44.0f) << "big enough for a finger";
        EXPECT_EQ(l.closeButton.width, l.closeButton.height);
        EXPECT_GT(l.closeButton.center().x, l.card.center().x);
        // Here y grows upwards, so a greater centre is the higher one.
        EXPECT_GT(l.closeButton.center().y, l.card.center().y);
    }
}

}  // namespace
}  // namespace kz
