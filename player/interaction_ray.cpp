/*
 * Casts a ray each frame to maintain one current selection, which the E key or the on-screen
 * button uses. update() handles the key first, so it acts on the selection left by earlier frames,
 * and castGaze() then sets, keeps or drops it. selectable() decides whether a hit qualifies, and
 * UnselectLast() clears the button, the outlines and lastInteractive together.
 */
#include "player/interaction_ray.h"

#include "platform/app/input.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"

namespace IRL {

void InteractionRay::awake() {
    instance = this;
    if (!interactionButton)
        kz::Log::warning("interaction", "InteractionRay on \"" + kz::World::pathOf(gameObject()) +
                                            "\" has no interactionButton; E alone uses the selection");
}

void InteractionRay::update() {
    // E stands for the use button, and only while the button is there to press.
    if (kz::Input::GetKeyDown(kz::KeyCode::E) &&
        (!interactionButton || interactionButton->activeInHierarchy()))
        OnInteractionButtonClick();
    castGaze();
}

void InteractionRay::castGaze() {
    kz::Ray ray(transform().position(), transform().forward());
    if (const auto* camera = gameObject().getComponent<kz::Camera>()) {
        ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    } else if (!warnedNoCamera_) {
        warnedNoCamera_ = true;
        kz::Log::warning("interaction", "InteractionRay on \"" + kz::World::pathOf(gameObject()) +
                                            "\" has no Camera; it looks along the object's forward axis");
    }
    hasHit = kz::Physics::Raycast(ray, hit);
    if (!hasHit) return;

    if (Interactive* target = selectable()) {
        lastInteractive = target;
        target->setOutlined(true);
        if (interactionButton) interactionButton->setActive(true);
        return;
    }
    // The scene is walked only when there are outlines to drop, not every frame.
    if (lastInteractive.handle() != kz::Handle{}) refreshInteractives();
    UnselectLast();
}

Interactive* InteractionRay::selectable() {
    const kz::Collider* collider = hit.collider.get();
    if (!collider || !collider->compareTag(kInteractiveTag)) return nullptr;
    // Reach counts from the camera, not from the near plane the ray starts on.
    if (kz::Vector3::Distance(transform().position(), hit.point) >= maxDistance) return nullptr;
    kz::GameObject& object = collider->gameObject();
    auto* target = object.getComponent<Interactive>();
    // A complete Interactive that is not usable now is turned down without a warning; only a
    // missing component is reported.
    if (target && target->hasOutline()) return target->usable() ? target : nullptr;
    // Only the latest object is remembered, so a steady gaze warns once, but looking at faulty
    // object A, then B, then A warns three times.
    if (warnedHit_.get() != &object) {
        warnedHit_ = &object;
        kz::Log::warning("interaction", "\"" + kz::World::pathOf(object) + "\" is tagged \"" +
                                            kInteractiveTag + "\" but has no " +
                                            (target ? "MeshOutline" : "Interactive") +
                                            "; it is looked at as anything else");
    }
    return nullptr;
}

void InteractionRay::UnselectLast() {
    if (interactionButton) interactionButton->setActive(false);
    // A selection destroyed since still counts: the outlines it left must go.
    if (lastInteractive.handle() == kz::Handle{}) return;
    // The selection is cleared on its own because interactiveObj may not hold it: a click arrives
    // here without refreshing the list.
    if (Interactive* last = lastInteractive.get()) last->setOutlined(false);
    lastInteractive.reset();
    for (const auto& entry : interactiveObj)
        if (Interactive* other = entry.get()) other->setOutlined(false);
}

void InteractionRay::OnInteractionButtonClick() {
    Interactive* target = lastInteractive.get();
    // Usability is asked again because it may have changed since the gaze chose the target.
    // Unselecting follows even when nothing was used, and the button stays hidden until castGaze()
    // selects again.
    if (target && target->usable()) target->Interact();
    UnselectLast();
}

void InteractionRay::refreshInteractives() {
    // Starting from an empty list keeps references to destroyed objects from piling up.
    interactiveObj.clear();
    for (Interactive* found : gameObject().world().findObjectsOfType<Interactive>(true))
        interactiveObj.emplace_back(found);
}

}  // namespace IRL
