#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The grass-painting quest's counter: kTarget painted patches finish the quest. The patches are every
// object tagged "grasscolor", collected when the quest starts (they are hidden with the quest before).
class GrassManager : public kz::Behaviour {
public:
    static inline kz::Ref<GrassManager> instance;
    static constexpr int kTarget = 56;

    int grassCount = 0;                             // patches painted
    kz::Ref<kz::TextGraphic> text_count;            // shows grassCount
    std::vector<kz::Ref<kz::GameObject>> grassobj;  // the patches of the running quest

    void awake() override;

    // A patch was painted.
    void grassAdd();
    // Collects the shown patches and turns every one back to unpainted black, ready to paint.
    void questStart();
    void cleanQuest();
};
KZ_FIELDS(GrassManager, grassCount, text_count, grassobj)
KZ_OPS(GrassManager, grassAdd, questStart, cleanQuest)
