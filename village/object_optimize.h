#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/terrain.h"

// A zone that saves drawing work while the player is inside it: it hides one set of objects (and, if told,
// the terrain's trees) and shows another, and puts them back when the player leaves or dies.
class ObjectOptimize : public kz::Behaviour {
public:
    // The terrain's tree drawing distance outside and inside the zone [world units].
    static constexpr float kTreeDistanceOutside = 150.0f;
    static constexpr float kTreeDistanceInside = 0.0f;

    std::vector<kz::Ref<kz::GameObject>> objFalse;  // scene-set: hidden inside
    std::vector<kz::Ref<kz::GameObject>> objTrue;   // scene-set: shown inside
    bool bterr = false;                             // scene-set: also switch the terrain's trees
    kz::Ref<kz::Terrain> terrain;                   // the scene's first terrain, found on the first frame

    void start() override;
    void onTriggerStay(kz::Collider& other) override;
    void onTriggerExit(kz::Collider& other) override;

    // Puts back the outside state (the death screens call it).
    void trigDeath();

private:
    void setInside(bool inside);
};
KZ_FIELDS(ObjectOptimize, objFalse, objTrue, bterr, terrain)
KZ_OPS(ObjectOptimize, trigDeath)
