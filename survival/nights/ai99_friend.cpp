/*
 * Steers to the target each frame until it is less than 3 units away, then halts for good:
 * arrived_ is never cleared here, so a target that moves off is not followed.
 */
#include "survival/nights/ai99_friend.h"

void AI99_Friend::update() {
    const kz::Transform* goal = target.get();
    kz::NavMeshAgent* agent = nav.get();
    if (arrived_ || !goal || !agent) return;
    dist = kz::Vector3::Distance(transform().position(), goal->position());
    agent->SetDestination(goal->position());
    if (dist >= kReach) return;
    arrived_ = true;
    agent->stopNow();
    if (kz::Animator* animator = anim.get()) animator->SetBool("stop", true);
}
