#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text_graphic.h"
#include "player/interactive.h"

// The crafting table. Its stocks: 0 grain (the inventory's grain slot), 1 and 2 the two goods of the first
// recipe, 3 raw pies. Eight grain make one of each good; one of each good makes six raw pies; twelve raw
// pies go onto a tray that the player carries to the fire. While a tray is carried no second one is made.
class CraftTable : public IRL::Interactive {
public:
    static constexpr int kGrain = 0;
    static constexpr int kGoodA = 1;
    static constexpr int kGoodB = 2;
    static constexpr int kRawPies = 3;
    static constexpr int kStocks = 4;
    static constexpr int kGrainPerCraft = 8;
    static constexpr int kPiesPerCraft = 6;
    static constexpr int kPiesPerTray = 12;

    kz::Ref<kz::GameObject> uiCraft;
    std::vector<kz::Ref<kz::Button>> buttons;    // one per stock, usable while it holds any
    std::vector<int> counts;                     // the stocks [Limit: at least 4 entries]
    std::vector<kz::Ref<kz::TextGraphic>> texts; // one per stock
    kz::Ref<kz::Button> craftButton1;
    kz::Ref<kz::Button> craftButton2;
    kz::Ref<kz::GameObject> min1;  // shown while the first recipe cannot be made
    kz::Ref<kz::GameObject> min2;  // shown while the second recipe cannot be made
    kz::Ref<kz::GameObject> uiPlayer;
    kz::Ref<kz::GameObject> podnosHand;

    void Interact() override;
    // Refreshes the panel from the stocks.
    void connectCraft();
    void craft1();
    void craft2();
    // Hands the player a tray of raw pies.
    void podnosGive();
    // Whether each recipe can be made now.
    bool canCraft1() const;
    bool canCraft2() const;

    static void checkFields(const CraftTable& table, kz::LoadContext& ctx);
};
KZ_FIELDS_BASE(CraftTable, IRL::Interactive, uiCraft, buttons, counts, texts, craftButton1, craftButton2, min1, min2,
               uiPlayer, podnosHand)
KZ_OPS(CraftTable, Interact, connectCraft, craft1, craft2, podnosGive)
KZ_VALIDATE(CraftTable, CraftTable::checkFields)
