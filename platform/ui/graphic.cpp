/*
 * Multiplies colour by tint, then fades only the alpha by the canvas groups.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"

namespace kz {

Color Graphic::drawnColor() const {
    Color c = color * tint_;
    c.a *= CanvasGroup::alphaOf(gameObject());
    return c;
}

}  // namespace kz
