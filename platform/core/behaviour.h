#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace kz {

class Collider;
struct Collision;
struct ControllerHit;
struct PointerEvent;
class World;

// Base of every component with hooks. The world calls the hooks a class
// overrides, in the frame order of World::step; hooks of a hidden object or a
// disabled behaviour are not called.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    // Disabling calls onDisable at once; enabling calls onEnable at the start of the next step.
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its onEnable has run.
    bool isActiveAndEnabled() const { return enableCalled_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(Collision&) {}
    virtual void onControllerColliderHit(ControllerHit&) {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPointerDown(PointerEvent&) {}
    virtual void onPointerUp(PointerEvent&) {}
    virtual void onDrag(PointerEvent&) {}
    virtual void onPointerClick(PointerEvent&) {}
    // A pointer came over this object (or a child) or left it: the mouse as it
    // hovers, a finger from its press to its lift.
    virtual void onPointerEnter(PointerEvent&) {}
    virtual void onPointerExit(PointerEvent&) {}

    // Starts a routine on this behaviour; it runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    // The hooks a class overrides (see Component::hooks), so the frame loop
    // visits only those and pointer and physics events go only to the
    // components that handle them.
    enum Hook : uint32_t {
        kHookFixedUpdate = 1u << 0,
        kHookUpdate = 1u << 1,
        kHookLateUpdate = 1u << 2,
        kHookPointerDown = 1u << 3,
        kHookPointerUp = 1u << 4,
        kHookDrag = 1u << 5,
        kHookPointerClick = 1u << 6,
        kHookPointerEnter = 1u << 7,
        kHookPointerExit = 1u << 8,
        kHookTriggerEnter = 1u << 9,
        kHookTriggerStay = 1u << 10,
        kHookTriggerExit = 1u << 11,
        kHookCollisionEnter = 1u << 12,
        kHookControllerColliderHit = 1u << 13,
    };

protected:
    Behaviour() = default;

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    World& world() const;

    std::vector<RoutineHandle> routines_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool pending_ = false;
    bool destroying_ = false;
};

// The frame, pointer and physics hooks T overrides; an override anywhere between Behaviour and
// T changes the type of &T::hook, which is what this looks at.
template <class T>
constexpr uint32_t hooksOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>)
            mask |= Behaviour::kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>)
            mask |= Behaviour::kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>)
            mask |= Behaviour::kHookLateUpdate;
        using PointerHook = void (Behaviour::*)(PointerEvent&);
        if constexpr (!std::is_same_v<decltype(&T::onPointerDown), PointerHook>)
            mask |= Behaviour::kHookPointerDown;
        if constexpr (!std::is_same_v<decltype(&T::onPointerUp), PointerHook>)
            mask |= Behaviour::kHookPointerUp;
        if constexpr (!std::is_same_v<decltype(&T::onDrag), PointerHook>) mask |= Behaviour::kHookDrag;
        if constexpr (!std::is_same_v<decltype(&T::onPointerClick), PointerHook>)
            mask |= Behaviour::kHookPointerClick;
        if constexpr (!std::is_same_v<decltype(&T::onPointerEnter), PointerHook>)
            mask |= Behaviour::kHookPointerEnter;
        if constexpr (!std::is_same_v<decltype(&T::onPointerExit), PointerHook>)
            mask |= Behaviour::kHookPointerExit;
        using TriggerHook = void (Behaviour::*)(Collider&);
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), TriggerHook>)
            mask |= Behaviour::kHookTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), TriggerHook>)
            mask |= Behaviour::kHookTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), TriggerHook>)
            mask |= Behaviour::kHookTriggerExit;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), void (Behaviour::*)(Collision&)>)
            mask |= Behaviour::kHookCollisionEnter;
        if constexpr (!std::is_same_v<decltype(&T::onControllerColliderHit),
                                      void (Behaviour::*)(ControllerHit&)>)
            mask |= Behaviour::kHookControllerColliderHit;
        return mask;
    }
}

}  // namespace kz
