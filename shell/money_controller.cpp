/*
 * Loads the balance at start, then adds each earning to it, redraws the label and stores the
 * total.
 */
#include "shell/money_controller.h"

#include <string>

#include "platform/store/store.h"
#include "shell/keys.h"

void MoneyController::awake() {
    instance = this;
}

void MoneyController::start() {
    money = kz::Store::current().getInt(Keys::kMoney);
    if (txtMoney) txtMoney->text = std::to_string(money);
}

void MoneyController::updateMoney() {
    earn(kBakedTray);
}

void MoneyController::updateMoneySurv() {
    earn(kSurvivalKill);
}

void MoneyController::earn(int coins) {
    money += coins;
    if (txtMoney) txtMoney->text = std::to_string(money);
    // The running total is written, not an increment: a balance of 100 becomes 170 after a tray,
    // whatever the store held meanwhile.
    kz::Store::current().setInt(Keys::kMoney, money);
}
