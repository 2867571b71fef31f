#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The coin counter of a playing scene. Every earning is stored at once.
class MoneyController : public kz::Behaviour {
public:
    static inline kz::Ref<MoneyController> instance;
    static constexpr int kBakedTray = 70;
    static constexpr int kSurvivalKill = 5;

    int money = 0;                      // the balance, read from the store at start
    kz::Ref<kz::TextGraphic> txtMoney;  // scene-set

    void awake() override;
    void start() override;

    // A baked tray collected from the village oven.
    void updateMoney();
    // A kill in one of the survival modes.
    void updateMoneySurv();

private:
    void earn(int coins);
};
KZ_FIELDS(MoneyController, money, txtMoney)
KZ_OPS(MoneyController, updateMoney, updateMoneySurv)
