#pragma once

#include <array>
#include <vector>

#include "platform/assets/field_context.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "player/interactive.h"
#include "player/warned_once.h"
#include "village/timed_hint.h"

// Vare, who wants the baked pies and one more item. Using her hands over all
// the player carries of those four kinds; each entry of her order counts down,
// and one that is filled swaps its count for a check mark. The order done opens
// Didovi's part.
class genaletInteract : public IRL::Interactive {
public:
    static constexpr int kKinds = 4;
    // The inventory slots of the four kinds, in the order of `counts`: three pies and the fourth item.
    static constexpr std::array<int, kKinds> kSlots = {1, 2, 3, 11};
    static constexpr float kHintSeconds = 3.0f;       // scaled time the nothing-to-give hint shows
    static inline kz::Ref<genaletInteract> instance;  // the scene's one, set on creation

    std::vector<int> counts;              // scene-set, 4 entries: how many of each kind are still wanted
    std::vector<kz::Ref<kz::Text>> txts;  // the 4 counts
    std::vector<kz::Ref<kz::GameObject>> galka;  // the 4 check marks
    bool isComplete = false;                     // the whole order was given
    kz::Ref<kz::GameObject> pods1;               // hint: nothing to give
    kz::Ref<kz::GameObject> pods2;               // a hint hidden once something was given

    static void checkFields(const genaletInteract& vare, kz::LoadContext& ctx);

    void awake() override;
    void Interact() override;

private:
    void showOrder();

    TimedHint hint_;
    WarnedOnce warned_;
};
KZ_FIELDS_BASE(genaletInteract, IRL::Interactive, counts, txts, galka, isComplete, pods1, pods2)
KZ_OPS(genaletInteract, Interact)
KZ_VALIDATE(genaletInteract, genaletInteract::checkFields)
