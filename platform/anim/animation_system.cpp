/*
 * Holds weakly referenced animators that join through add() and leave through remove(), and steps
 * them once per frame.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/core/time.h"

namespace kz {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world_.addSystem(*this, kOrder);
}

AnimationSystem::~AnimationSystem() {
    world_.removeSystem(*this);
}

void AnimationSystem::add(Animator& animator) {
    Ref<Animator> ref(animator);
    // A second entry would advance the animator twice per frame.
    if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimationSystem::remove(Animator& animator) {
    // Entries whose animator is already destroyed are swept out too.
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return !a || a.get() == &animator; });
}

void AnimationSystem::advance() {
    const float seconds = Time::deltaTime();
    // A copy: animation events may enable, disable or destroy animators.
    const std::vector<Ref<Animator>> animators = animators_;
    // Tested at each turn, because an earlier animator's event may have disabled or destroyed this
    // one.
    for (const Ref<Animator>& ref : animators)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->advance(seconds);
}

}  // namespace kz
