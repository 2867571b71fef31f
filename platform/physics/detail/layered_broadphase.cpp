#include "platform/physics/detail/layered_broadphase.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace kz::detail {

namespace {
// Hands each pair of leaves the search finds to the pair cache, which asks the pair filter.
struct PairAdder : btDbvt::ICollide {
    explicit PairAdder(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                   static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
};
}  // namespace

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int group, int mask,
                                                  btDispatcher* dispatcher) {
    // New objects start in the moving tree.
    movingGroups_ |= group;
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, group, mask, dispatcher);
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    movingGroups_ |= proxy->m_collisionFilterGroup;
    if (proxy->m_collisionFilterMask & movingGroups_) {
        btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
        return;
    }
    // Bullet moves the leaf and searches nothing; whether it searched at all
    // (the leaf left its stretched bounds, or came over from the still tree)
    // shows in its update count and the leaf's stage.
    const bool wasStill = proxy->stage == STAGECOUNT;
    const unsigned updates = m_updates_done;
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    if (wasStill || m_updates_done != updates) {
        PairAdder adder(*this);
        m_sets[FIXED_SET].collideTTpersistentStack(m_sets[FIXED_SET].m_root, proxy->leaf, adder);
    }
}

void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Objects that held still long enough move over to the still tree here.
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    int groups = 0;
    for (int stage = 0; stage < STAGECOUNT; ++stage)
        for (const btDbvtProxy* p = m_stageRoots[stage]; p; p = p->links[1]) groups |= p->m_collisionFilterGroup;
    movingGroups_ = groups;
}

}  // namespace kz::detail
