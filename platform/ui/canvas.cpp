/*
 * Works out how many screen pixels a canvas unit covers and registers enabled canvases with the
 * world's EventSystem. awake replaces out-of-range settings; effectiveScale then derives the scale
 * from the mode and the Screen size on each call, so no cached scale can go stale, and
 * screenPlacement expresses the screen in those units.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/app/screen.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace kz {

namespace {
void refuse(const Canvas& canvas, const std::string& what) {
    Log::error("ui", "\"" + World::pathOf(canvas.gameObject()) + "\": Canvas." + what);
}
}  // namespace

void Canvas::awake() {
    // The negated comparison also refuses NaN, for which > is false.
    if (!(scaleFactor > 0.0f)) {
        refuse(*this, "scaleFactor must be above 0, got " + std::to_string(scaleFactor) + "; using 1");
        scaleFactor = 1.0f;
    }
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) {
        refuse(*this, "referenceResolution must be above 0 on both axes; using 800 x 600");
        referenceResolution = {800.0f, 600.0f};
    }
    if (!(matchWidthOrHeight >= 0.0f && matchWidthOrHeight <= 1.0f)) {
        refuse(*this, "matchWidthOrHeight must be from 0 to 1, got " + std::to_string(matchWidthOrHeight));
        matchWidthOrHeight = Mathf::Clamp01(matchWidthOrHeight);
    }
}

void Canvas::onEnable() {
    gameObject().world().service<EventSystem>().addCanvas(*this);
}

void Canvas::onDisable() {
    // findService may give null, so disabling does not depend on an event system being there.
    if (auto* events = gameObject().world().findService<EventSystem>()) events->removeCanvas(*this);
}

float Canvas::effectiveScale() const {
    // Checked again because these public fields can change after awake.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) return 1.0f;
    // Blended in log space, so that a screen twice as wide and half as tall
    // comes out at 1 when matching halfway.
    const float byWidth = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float byHeight = static_cast<float>(Screen::height()) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // With reference 800 x 600 on a 1600 x 300 screen, the ratios are 2 and 0.5. Their logs, 1 and
    // -1, meet at 0 halfway, and 2^0 is 1; a plain average would give 1.25.
    return std::exp2(Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), Mathf::Clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // Climbs on past a canvas it finds, so the outermost one wins.
    for (const Transform* t = gameObject().transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().getComponent<Canvas>()) root = c;
    return root;
}

RectPlacement Canvas::screenPlacement() const {
    const float s = effectiveScale();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // On a 1600 x 900 screen at scale 2 the rectangle is 800 x 450 units starting at (-400, -225),
    // placed at pixel (800, 450).
    return {Rect(-0.5f * w / s, -0.5f * h / s, w / s, h / s), Vector2(0.5f * w, 0.5f * h), Vector2(s, s)};
}

}  // namespace kz
