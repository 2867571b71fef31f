/*
 * Runs the skin shop on a balance, a purchase list and a chosen skin held in memory. start loads
 * them, pays a one-time bonus and draws the shop. buySkin and skinSelect change the members, then
 * call SaveManager and only then skinConnect, because the figures it redresses read the chosen
 * skin from the store. A refused purchase is remembered in refusedSkin_, so that a later coin from
 * reward can take the notice down.
 */
#include "shell/shop_manager.h"

#include <string>

#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/skins_chek_p.h"

namespace {
const kz::Color kBoughtColor{1.0f, 1.0f, 1.0f, 1.0f};
const kz::Color kForSaleColor{0.5f, 0.5f, 0.5f, 1.0f};

// Completions pay by difficulty the first time the shop opens: 1, 2 and 3 coins each.
int completionBonus(const kz::Store& store) {
    // For example, 4, 2 and 1 completions pay 4 + 2 * 2 + 3 * 1 = 11 coins; a missing count adds
    // 0.
    return store.getInt(Keys::completions(0), 0) + 2 * store.getInt(Keys::completions(1), 0) +
           3 * store.getInt(Keys::completions(2), 0);
}
}  // namespace

void ShopManager::awake() {
    instance = this;
}

void ShopManager::start() {
    kz::Store& store = kz::Store::current();
    currSkin = store.getInt(Keys::kChosenSkin, 0);
    money = store.getInt(Keys::kMoney, 0);
    // The default of 1 makes a missing key count as the first visit; the 0 written below keeps the
    // bonus from being paid again.
    if (store.getInt(Keys::kFirstShopVisit, 1) == 1) {
        // Coins earned in play before the first visit are kept: the bonus comes on top.
        store.setInt(Keys::kMoney, money + completionBonus(store));
        store.setInt(Keys::kFirstShopVisit, 0);
        money = store.getInt(Keys::kMoney, 0);
    }
    if (cost.size() < buttons.size() || costText.size() < buttons.size() ||
        selectGalka.size() < buttons.size())
        kz::Log::warning("shop",
                         "\"" + kz::World::pathOf(gameObject()) + "\": ShopManager has " +
                             std::to_string(buttons.size()) +
                             " buttons but fewer entries in cost, costText or selectGalka; those skins "
                             "cannot be bought");
    // Sized by the buttons whatever it held before, so an index that validSkin accepts is in range
    // here too.
    buyCheker.assign(buttons.size(), false);
    for (size_t i = 0; i < buyCheker.size(); ++i)
        buyCheker[i] = store.getInt(Keys::skinBought(static_cast<int>(i))) != 0;
    skinConnect();
}

bool ShopManager::validSkin(int index, const char* operation) const {
    // A skin needs both a button and a price: with 5 buttons and 3 prices, only 0 to 2 pass.
    // Callers index cost without a further check.
    if (index >= 0 && index < static_cast<int>(buttons.size()) && index < static_cast<int>(cost.size()))
        return true;
    kz::Log::warning("shop", "\"" + kz::World::pathOf(gameObject()) + "\": ShopManager." + operation + "(" +
                                 std::to_string(index) + ") names no skin of the shop");
    return false;
}

void ShopManager::buySkin(int index) {
    if (!validSkin(index, "buySkin")) return;
    // Tested before the price, or a player short of coins could not go back to a skin already
    // bought.
    if (buyCheker[index]) {
        showNoMoney(false);
        currSkin = index;
        SaveManager();
        skinConnect();
        return;
    }
    // An exact balance is enough: 50 coins buy a skin that costs 50 and leave 0.
    if (money < cost[index]) {
        if (audNoMoney) audNoMoney->Play();
        // Kept for reward, which compares the new balance with this skin's price.
        refusedSkin_ = index;
        showNoMoney(true);
        return;
    }
    showNoMoney(false);
    money -= cost[index];
    drawBalance();
    buyCheker[index] = true;
    SaveManager();
    skinConnect();
    if (audBuy) audBuy->Play();
}

void ShopManager::skinSelect(int index) {
    if (!validSkin(index, "skinSelect")) return;
    showNoMoney(false);
    currSkin = index;
    SaveManager();
    skinConnect();
}

void ShopManager::reward() {
    ++money;
    drawBalance();
    kz::Store::current().setInt(Keys::kMoney, money);
    // The notice stays while the refused skin is still out of reach.
    if (refusedSkin_ >= 0 && money >= cost[refusedSkin_]) showNoMoney(false);
}

// The shop holds the balance and purchases in memory; reloading drops them so that nothing from before the
// erase is written back by a later purchase.
void ShopManager::clearSave() {
    // Erased before the reload, so that the new shop's start reads the defaults and counts as a
    // first visit.
    Keys::eraseAll();
    kz::SceneManager::ReloadActiveScene();
}

void ShopManager::SaveManager() {
    kz::Store& store = kz::Store::current();
    store.setInt(Keys::kChosenSkin, currSkin);
    for (size_t i = 0; i < buyCheker.size(); ++i)
        store.setInt(Keys::skinBought(static_cast<int>(i)), buyCheker[i] ? 1 : 0);
    store.setInt(Keys::kMoney, money);
}

void ShopManager::skinConnect() {
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The lists may differ in length, so each is checked on its own; a skin without a label or
        // price still gets its button coloured.
        const bool bought = i < buyCheker.size() && buyCheker[i];
        if (i < costText.size() && costText[i]) {
            costText[i]->gameObject().setActive(!bought);
            if (!bought && i < cost.size()) costText[i]->text = std::to_string(cost[i]);
        }
        if (buttons[i]) buttons[i]->colors.normalColor = bought ? kBoughtColor : kForSaleColor;
    }
    // All marks go off first, so at most one is on afterwards, and none when currSkin is out of
    // range.
    for (const auto& mark : selectGalka)
        if (mark) mark->setActive(false);
    if (currSkin >= 0 && currSkin < static_cast<int>(selectGalka.size()) && selectGalka[currSkin])
        selectGalka[currSkin]->setActive(true);
    for (SkinsChekP* figure : gameObject().world().findObjectsOfType<SkinsChekP>(true)) figure->SkinUpdate();
    drawBalance();
}

void ShopManager::showNoMoney(bool shown) {
    // Hiding the notice also forgets the refused skin, even with no notice object set, so reward
    // has no old refusal to check.
    if (!shown) refusedSkin_ = -1;
    if (noMoney) {
        noMoney->setActive(shown);
    } else if (shown && !warnedNoNotice_) {
        warnedNoNotice_ = true;
        kz::Log::warning("shop", "\"" + kz::World::pathOf(gameObject()) +
                                     "\": ShopManager.noMoney is empty; a refused purchase shows no notice");
    }
}

void ShopManager::drawBalance() {
    if (momeyText) momeyText->text = std::to_string(money);
}
