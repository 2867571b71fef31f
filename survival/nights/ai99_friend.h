#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

// A freed friend: walks up to its target and stays where it first comes within reach of it.
class AI99_Friend : public kz::Behaviour {
public:
    static constexpr float kReach = 3.0f;

    kz::Ref<kz::NavMeshAgent> nav;
    kz::Ref<kz::Transform> target;
    kz::Ref<kz::Animator> anim;  // bool "stop" once arrived
    float dist = 0.0f;

    void update() override;
    bool arrived() const { return arrived_; }

private:
    bool arrived_ = false;
};
KZ_FIELDS(AI99_Friend, nav, target, anim, dist)
