#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace kz::detail {

// Bullet's two-tree broadphase that leaves out a tree search the layer matrix
// makes useless: a moved object whose layer meets none of the layers now in the
// tree of moving objects is searched against the tree of still ones only. A
// crowd on a layer that ignores itself (trigger spheres that meet only still
// pickups) then costs in proportion to its size, not to its density.
class LayeredBroadphase : public btDbvtBroadphase {
public:
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int group, int mask, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

private:
    // The groups of the objects in the moving tree, and maybe of some that have
    // left it: recounted each step, grown as objects join it.
    int movingGroups_ = 0;
};

}  // namespace kz::detail
