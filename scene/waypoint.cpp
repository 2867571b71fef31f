/*
 * Each frame measures the straight line from the player to the target, uses that distance for
 * visibility, label and removal, then moves the marker to the target's point on the screen. The
 * checks run in a fixed order: a lost target ends the frame first, then a missing player or
 * camera, then arrival. start() has to find the label first, or the distance is not written.
 */
#include "scene/waypoint.h"

#include <cstdio>

#include "platform/app/screen.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

void Waypoint::start() {
    iconImg = gameObject().getComponent<kz::Image>();
    distanceText = gameObject().getComponentInChildren<kz::TextGraphic>(true);
}

void Waypoint::update() {
    const kz::GameObject* goal = target.get();
    const kz::GameObject* body = player.get();
    if (!goal) {
        if (destr) kz::Destroy(&gameObject());
        return;
    }
    if (!body || !cam) {
        if (!warned_)
            kz::Log::warning("scene", "\"" + kz::World::pathOf(gameObject()) +
                                          "\": Waypoint needs its player and cam; the marker stays hidden");
        warned_ = true;
        return;
    }
    const kz::Vector3 targetPosition = goal->transform().position();
    const float distance = (targetPosition - body->transform().position()).magnitude();
    if (search) {
        // Alpha hides the marker while its object stays active, so update() goes on running and
        // can show it again. At exactly 130 it is visible.
        if (auto* group = gameObject().getComponent<kz::CanvasGroup>())
            group->setAlpha(distance > kReach ? 0.0f : 1.0f);
    }
    if (kz::TextGraphic* label = distanceText.get()) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1fM", static_cast<double>(distance));
        label->text = text;
    }
    // A distance is never below 0, so with the default closeEnoughDist of 0 arrival does not
    // remove the marker.
    if (distance < closeEnoughDist) {
        kz::Destroy(&gameObject());
        return;
    }
    place(targetPosition);
}

void Waypoint::place(const kz::Vector3& targetPosition) {
    const kz::Transform& eye = cam->transform();
    // The dot product is positive only on the side the camera faces; a target level with the
    // camera gives 0 and counts as behind.
    const bool inFront = kz::Vector3::Dot(targetPosition - eye.position(), eye.forward()) > 0.0f;
    // Every drawing of the marker, not only its icon and label: a dot or a caption would stay where it was last placed.
    for (kz::Graphic* part : gameObject().getComponentsInChildren<kz::Graphic>()) part->setEnabled(inFront);
    if (!inFront) return;
    const kz::Vector3 screen = cam->WorldToScreenPoint(
        targetPosition, static_cast<float>(kz::Screen::width()), static_cast<float>(kz::Screen::height()));
    if (auto* rect = gameObject().getComponent<kz::RectTransform>()) rect->setPosition({screen.x, screen.y});
}
