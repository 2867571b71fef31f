#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/app/application.h"
#include "platform/app/input_system.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_verbs.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/look_surface.h"
#include "platform/ui/rect_transform.h"

namespace kz {

namespace {

// The finger that drags the look area while a script aims or walks.
constexpr int kAimFinger = 1002;
// A finger moves at most this many pixels a frame, as a quick swipe does.
constexpr float kStepPixels = 24.0f;
// Past this far from where it went down, the finger is lifted and put down again in the middle.
constexpr float kRegripPixels = 160.0f;
// Facing within this many degrees is on target.
constexpr float kAimTolerance = 1.5f;
// Rounds of move, settle and look again before aiming gives up.
constexpr int kAimRounds = 12;
// Frames for the view to follow a finger's move (the look reaches the controller a frame late).
constexpr int kSettleFrames = 2;
// The first guess of how the view follows the finger [degrees per pixel]; each round measures it.
constexpr float kFirstGain = 1.0f;
// A move of at least this many pixels that turns the view by at least kStill degrees measures the gain.
constexpr float kLearnPixels = 2.0f;
constexpr float kStill = 0.01f;
// Walking turns towards the target by this share of the error each frame, so the late look does not overshoot.
constexpr float kWalkSteer = 0.5f;
constexpr double kWalkSeconds = 30.0;

InputSystem& input(SimWorld& w) {
    return w.world().service<InputSystem>();
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string oneDecimal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(value));
    return buf;
}

// The first shown object at the path: copies of a template share their names with their hidden original.
const GameObject* shownAt(const std::vector<Transform*>& level, std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (const Transform* node : level) {
        const GameObject& object = node->gameObject();
        if (object.name != name || !object.activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return &object;
        if (const GameObject* found = shownAt(node->children(), path.substr(slash + 1))) return found;
    }
    return nullptr;
}

const GameObject* shownTarget(SimWorld& w, std::string_view path, std::string& what) {
    if (const GameObject* target = shownAt(w.world().rootTransforms(), path)) return target;
    what = w.find(path) ? inQuotes(path) + " is not active" : "no object at " + inQuotes(path);
    return nullptr;
}

// Where the camera looks, in degrees: yaw clockwise from +z seen from above, pitch up from level.
struct Heading {
    float yaw = 0.0f;
    float pitch = 0.0f;
};

Heading headingOf(Vector3 direction) {
    const float level = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return {Mathf::Atan2(direction.x, direction.z) * Mathf::Rad2Deg, Mathf::Atan2(direction.y, level) * Mathf::Rad2Deg};
}

// The middle of what there is to hit: its own enabled colliders' box, or its position.
Vector3 middleOf(const GameObject& target) {
    bool any = false;
    Vector3 low, high;
    for (const Collider* collider : target.getComponents<Collider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        const Bounds box = collider->bounds();
        low = any ? Vector3::Min(low, box.min()) : box.min();
        high = any ? Vector3::Max(high, box.max()) : box.max();
        any = true;
    }
    return any ? (low + high) * 0.5f : target.transform().position();
}

bool hasEnabledCollider(const GameObject& target) {
    const auto colliders = target.getComponents<Collider>();
    return std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isActiveAndEnabled(); });
}

// The look area a finger turns the view with, and the point to put the finger down on.
struct Grip {
    Transform* camera = nullptr;
    Vector2 home;
};

bool gripView(SimWorld& w, Grip& grip, std::string& what) {
    Camera* camera = Camera::main();
    if (!camera) {
        what = "the scene has no main camera to turn";
        return false;
    }
    grip.camera = &camera->transform();
    const EventSystem* events = w.world().findService<EventSystem>();
    for (LookSurface* surface : w.world().findObjectsOfType<LookSurface>()) {
        if (!surface->isActiveAndEnabled() || !surface->gameObject().getComponent<RectTransform>()) continue;
        const Vector2 point = RectTransform::placementOf(surface->gameObject()).screenRect().center();
        GameObject* hit = events ? events->Raycast(point).gameObject.get() : nullptr;
        if (hit != &surface->gameObject()) continue;
        grip.home = point;
        return true;
    }
    what = "the scene has no look area free to drag (a LookSurface widget on top at its middle)";
    return false;
}

void fingerDown(SimWorld& w, Vector2 point) {
    if (input(w).findTouch(kAimFinger)) w.step();
    input(w).touchDown(kAimFinger, point);
    w.step();
}

void fingerUp(SimWorld& w) {
    if (const Touch* t = input(w).findTouch(kAimFinger); t && !t->ended()) {
        input(w).touchUp(kAimFinger, t->position);
        w.step();
    }
}

// Moves the finger by `by` over as many frames as it takes; lifts and regrips when it strays far.
void swipe(SimWorld& w, const Grip& grip, Vector2 by) {
    const int steps = std::max(1, static_cast<int>(std::ceil(by.magnitude() / kStepPixels)));
    for (int i = 0; i < steps; ++i) {
        const Vector2 at = input(w).findTouch(kAimFinger)->position + by * (1.0f / static_cast<float>(steps));
        input(w).touchMove(kAimFinger, at);
        w.step();
    }
    if (Vector2::Distance(input(w).findTouch(kAimFinger)->position, grip.home) > kRegripPixels) {
        fingerUp(w);
        fingerDown(w, grip.home);
    }
}

// Turns the view to the target's middle by dragging the look area, measuring each round how far a pixel
// turns it (left in `gain`). False when it cannot get within the tolerance; `what` then says how far off it
// stayed.
bool aimAt(SimWorld& w, const Grip& grip, const GameObject& target, Vector2& gain, std::string& what) {
    gain = {kFirstGain, kFirstGain};
    bool pitchStuck = false;
    Heading off;
    fingerDown(w, grip.home);
    for (int round = 0; round < kAimRounds; ++round) {
        const Heading view = headingOf(grip.camera->forward());
        const Heading want = headingOf(middleOf(target) - grip.camera->position());
        off = {Mathf::DeltaAngle(view.yaw, want.yaw), want.pitch - view.pitch};
        if (std::abs(off.yaw) < kAimTolerance && (pitchStuck || std::abs(off.pitch) < kAimTolerance)) {
            fingerUp(w);
            return true;
        }
        const float limit = kRegripPixels;
        const Vector2 by(std::clamp(off.yaw / gain.x, -limit, limit),
                         pitchStuck ? 0.0f : std::clamp(off.pitch / gain.y, -limit, limit));
        swipe(w, grip, by);
        w.step(kSettleFrames);
        const Heading after = headingOf(grip.camera->forward());
        const float turnedYaw = Mathf::DeltaAngle(view.yaw, after.yaw);
        const float turnedPitch = after.pitch - view.pitch;
        // Any clear response teaches the gain, an inverted one too; none at all on the pitch means its
        // clamp is reached.
        if (std::abs(by.x) >= kLearnPixels && std::abs(turnedYaw) >= kStill) gain.x = turnedYaw / by.x;
        if (std::abs(by.y) >= kLearnPixels) {
            if (std::abs(turnedPitch) >= kStill)
                gain.y = turnedPitch / by.y;
            else
                pitchStuck = true;
        }
    }
    fingerUp(w);
    what = "still " + oneDecimal(off.yaw) + " degrees across and " + oneDecimal(off.pitch) + " up from " +
           inQuotes(World::pathOf(target)) + " after " + std::to_string(kAimRounds) + " turns";
    return false;
}

bool runAim(SimWorld& w, const SimCommand& c, std::string& what) {
    const std::string& path = c.args[0].asString();
    const GameObject* target = shownTarget(w, path, what);
    if (!target) return false;
    Grip grip;
    Vector2 gain;
    return gripView(w, grip, what) && aimAt(w, grip, *target, gain, what);
}

// The nearest active object with the tag that still has a collider to hit, and its distance from `from`.
const GameObject* nearestTagged(SimWorld& w, std::string_view tag, Vector3 from, float& distance) {
    const GameObject* nearest = nullptr;
    distance = std::numeric_limits<float>::infinity();
    for (const GameObject* candidate : w.world().findGameObjectsWithTag(tag)) {
        if (!candidate->activeInHierarchy() || !hasEnabledCollider(*candidate)) continue;
        const float d = Vector3::Distance(candidate->transform().position(), from);
        if (d < distance) {
            distance = d;
            nearest = candidate;
        }
    }
    return nearest;
}

bool runAimNearest(SimWorld& w, const SimCommand& c, std::string& what) {
    Grip grip;
    if (!gripView(w, grip, what)) return false;
    float distance = 0.0f;
    const GameObject* nearest = nearestTagged(w, c.args[0].asString(), grip.camera->position(), distance);
    // Nothing of the kind about: the view stays as it is.
    Vector2 gain;
    return !nearest || aimAt(w, grip, *nearest, gain, what);
}

bool runExpectNear(SimWorld& w, const SimCommand& c, std::string& what) {
    const Camera* camera = Camera::main();
    if (!camera) {
        what = "the scene has no main camera";
        return false;
    }
    float distance = 0.0f;
    const GameObject* nearest = nearestTagged(w, c.args[0].asString(), camera->transform().position(), distance);
    const bool near = nearest && distance <= static_cast<float>(c.args[1].asNumber());
    if (near == c.args[2].asBool()) return true;
    what = nearest ? "the nearest is " + inQuotes(World::pathOf(*nearest)) + ", " + oneDecimal(distance) + " away"
                   : "nothing tagged " + inQuotes(c.args[0].asString()) + " is about";
    return false;
}

float levelDistance(Vector3 a, Vector3 b) {
    return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

bool runWalkTo(SimWorld& w, const SimCommand& c, std::string& what) {
    const std::string& path = c.args[0].asString();
    const GameObject* target = shownTarget(w, path, what);
    if (!target) return false;
    const float within = static_cast<float>(c.args[1].asNumber());
    const double seconds = c.args.size() > 2 ? c.args[2].asNumber() : kWalkSeconds;
    Grip grip;
    if (!gripView(w, grip, what)) return false;
    const auto left = [&] { return levelDistance(grip.camera->position(), target->transform().position()); };
    if (left() < within) return true;
    // Facing it first measures how the view follows the finger.
    Vector2 gain;
    if (!aimAt(w, grip, *target, gain, what)) return false;
    if (!simHoldStick(w, StickOutput::Move, {0.0f, 1.0f}, what)) return false;
    fingerDown(w, grip.home);
    const double until = w.time() + seconds;
    while (left() >= within && w.time() < until && !Application::quitRequested()) {
        const Heading view = headingOf(grip.camera->forward());
        const Heading want = headingOf(target->transform().position() - grip.camera->position());
        const float turn = Mathf::DeltaAngle(view.yaw, want.yaw) * kWalkSteer / gain.x;
        // Level the view on the way, so the ground ahead stays in sight.
        swipe(w, grip, {std::clamp(turn, -kStepPixels, kStepPixels),
                        std::clamp(-view.pitch * kWalkSteer / gain.y, -kStepPixels, kStepPixels)});
    }
    fingerUp(w);
    simHoldStick(w, StickOutput::Move, Vector2::zero(), what);
    if (left() < within) return true;
    what = "still " + oneDecimal(left()) + " from " + inQuotes(path) + " after " + oneDecimal(static_cast<float>(seconds)) +
           " s of walking";
    return false;
}

constexpr SimVerbHandler kHandlers[] = {
    {"aim", runAim},
    {"aim nearest", runAimNearest},
    {"walk to", runWalkTo},
    {"expect near", runExpectNear},
};

}  // namespace

std::span<const SimVerbHandler> aimVerbHandlers() {
    return kHandlers;
}

}  // namespace kz
