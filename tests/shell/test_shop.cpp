/*
 * Tests the shop through a simulated scene: saved values go into the store, one frame opens the
 * shop, and presses reach ShopManager by object and method name. Results are then read from
 * labels, shown objects, sounds, textures and stored keys. Starting values have to be in the store
 * before open(), because the opening frame pays the first-visit bonus and draws prices and skins
 * from them. A default of -1 in getInt tells a missing key from a stored 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "shell/shop_manager.h"
#include "shell_test.h"

namespace {

using shell_test::call;
using shell_test::text;

// GoogleTest builds a new Shop object for each test, so each one starts from its own loaded copy
// of the scene.
class Shop : public ::testing::Test {
protected:
    // Fills the store, then opens the shop.
    void open() { w.step(); }
    void press(int skin) { call(w, "Shop", "ShopManager.buySkin", skin); }
    int played(const char* sound) { return w.find(sound)->getComponent<kz::AudioSource>()->playCount(); }
    kz::Color normalColor(const char* button) {
        return w.find(button)->getComponent<kz::Button>()->colors.normalColor;
    }
    // A material without a texture gives an empty name, as the figure's face does below.
    std::string textureOf(const char* object, size_t material = 0) {
        return w.find(object)->getComponent<kz::MeshRenderer>()->materials[material].mainTexture.name();
    }
    kz::Store& store() { return w.store(); }

    kz::SimWorld w = shell_test::fixture("shop.json");
};

TEST_F(Shop, FirstVisitPaysForCompletedSeriesOnce) {
    // The next test pays 6 for recint2 at 2, which fits 3 a unit; that leaves 4 of these 7 coins
    // for the other two keys.
    store().setInt("recint0", 2);
    store().setInt("recint1", 1);
    store().setInt("recint2", 1);
    open();
    EXPECT_EQ(text(w, "Balance"), "7");
    EXPECT_EQ(store().getInt("money", -1), 7);
    EXPECT_EQ(store().getInt("first", -1), 0);

    // A second world stands for a later visit: recint0 is still 2, but first is already stored as
    // 0, so the balance stays at 7.
    kz::SimWorld again = shell_test::fixture("shop.json");
    again.store().setInt("recint0", 2);
    again.store().setInt("first", 0);
    again.store().setInt("money", 7);
    again.step();
    EXPECT_EQ(text(again, "Balance"), "7");
}

// Coins earned in play before the first visit are not lost to the bonus.
TEST_F(Shop, TheFirstVisitBonusComesOnTopOfEarnedCoins) {
    store().setInt("money", 70);
    store().setInt("recint2", 2);
    open();
    // 70 earned coins plus a bonus of 6; the stored amount and the live one have to agree.
    EXPECT_EQ(store().getInt("money", -1), 76);
    EXPECT_EQ(ShopManager::instance->money, 76);
}

TEST_F(Shop, DrawsPricesColoursAndTheChosenSkin) {
    store().setInt("first", 0);
    // Only skin 1 is owned, so its price is hidden and its button is white, while skin 0 keeps its
    // price and a grey button. Skin 2 is drawn as worn from skinP, without having been bought.
    store().setInt("skinBuy1", 1);
    store().setInt("skinP", 2);
    open();
    EXPECT_TRUE(w.active("Price0"));
    EXPECT_EQ(text(w, "Price0"), "5");
    EXPECT_FALSE(w.active("Price1"));
    EXPECT_EQ(normalColor("Skin0"), (kz::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(normalColor("Skin1"), (kz::Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(w.active("Check0"));
    EXPECT_TRUE(w.active("Check2"));
    EXPECT_EQ(textureOf("Model"), "test/skin2");
    EXPECT_EQ(textureOf("Model", 1), "test/skin2");
    EXPECT_EQ(textureOf("Model/Head"), "test/skin2");
    EXPECT_TRUE(w.active("Hat2"));
    EXPECT_FALSE(w.active("Hat1"));
}

TEST_F(Shop, AnUnaffordableSkinIsRefusedAndNothingIsStored) {
    store().setInt("first", 0);
    store().setInt("money", 9);
    open();
    // Comparing the whole key list means that a refusal which added any key would fail here.
    const auto keysBefore = store().keys();
    press(1);
    EXPECT_EQ(played("NoMoneySound"), 1);
    EXPECT_EQ(played("BuySound"), 0);
    EXPECT_EQ(store().keys(), keysBefore);
    EXPECT_EQ(text(w, "Balance"), "9");
}

// The notice about coins comes with a refusal and goes once the player can act on it.
TEST_F(Shop, NotEnoughCoinsShowsTheVideoOfferUntilItIsMoot) {
    struct Case {
        const char* name;
        int money;
        void (*after)(kz::SimWorld&);
        bool shown;
    };
    const Case cases[] = {
        {"stays while one coin is not enough", 3, [](kz::SimWorld& w) { call(w, "Shop", "ShopManager.reward"); },
         true},
        {"goes when the coin makes it affordable", 4,
         [](kz::SimWorld& w) { call(w, "Shop", "ShopManager.reward"); }, false},
        {"goes when a bought skin is worn", 0,
         [](kz::SimWorld& w) { call(w, "Shop", "ShopManager.buySkin", 1); }, false},
        {"goes when a skin is chosen", 0,
         [](kz::SimWorld& w) { call(w, "Shop", "ShopManager.skinSelect", 2); }, false},
    };
    // Each case gets its own world, since the notice and balance left by one would affect the
    // next. Skin 0 costs 5, so 3 + 1 = 4 keeps the notice up and 4 + 1 = 5 takes it down, though
    // nothing is bought. In the last two cases the balance is 0, and putting on a skin clears the
    // notice.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kz::SimWorld shop = shell_test::fixture("shop.json");
        shop.store().setInt("first", 0);
        shop.store().setInt("money", c.money);
        // Skin 1 is owned from the start, so pressing it wears it instead of buying it.
        shop.store().setInt("skinBuy1", 1);
        shop.step();
        EXPECT_FALSE(shop.active("NoMoney"));
        call(shop, "Shop", "ShopManager.buySkin", 0);  // costs 5
        EXPECT_TRUE(shop.active("NoMoney"));
        c.after(shop);
        EXPECT_EQ(shop.active("NoMoney"), c.shown);
    }
}

TEST_F(Shop, BuyingForTheWholeBalanceLeavesZeroAndASecondPressWearsIt) {
    store().setInt("first", 0);
    // Exactly the price of skin 1: the price check has to let an equal balance through, and 10 -
    // 10 leaves 0.
    store().setInt("money", 10);
    open();
    press(1);
    EXPECT_EQ(played("BuySound"), 1);
    EXPECT_EQ(store().getInt("money", -1), 0);
    EXPECT_EQ(store().getInt("skinBuy1", -1), 1);
    EXPECT_EQ(store().getInt("skinBuy0", -1), 0);
    EXPECT_EQ(text(w, "Balance"), "0");
    EXPECT_FALSE(w.active("Price1"));
    // The purchase does not choose the skin.
    EXPECT_EQ(store().getInt("skinP", -1), 0);
    EXPECT_TRUE(w.active("Check0"));
    EXPECT_FALSE(w.active("Check1"));

    // With skinBuy1 now 1 the same press takes the other path: it stores the choice, moves the
    // check mark and dresses the model, and the buy sound stays at one play.
    press(1);
    EXPECT_EQ(store().getInt("skinP", -1), 1);
    EXPECT_TRUE(w.active("Check1"));
    EXPECT_FALSE(w.active("Check0"));
    EXPECT_EQ(textureOf("Model"), "test/skin1");
    EXPECT_EQ(played("BuySound"), 1);
}

// The skin covers the named parts (with their children) and leaves the rest of the figure alone.
TEST_F(Shop, ASkinDressesOnlyTheFiguresParts) {
    store().setInt("skinP", 1);
    open();
    EXPECT_EQ(textureOf("Figure/Shirt"), "test/skin1");
    EXPECT_EQ(textureOf("Figure/Arm/Sleeve"), "test/skin1");
    // A dressed part has a white material colour, which leaves the texture untinted; the face
    // keeps its own colour.
    EXPECT_EQ(w.find("Figure/Shirt")->getComponent<kz::MeshRenderer>()->materials[0].color, kz::Color::white());
    EXPECT_EQ(textureOf("Figure/Face"), "");
    EXPECT_EQ(w.find("Figure/Face")->getComponent<kz::MeshRenderer>()->materials[0].color,
              (kz::Color{240 / 255.0f, 200 / 255.0f, 160 / 255.0f, 1.0f}));
}

TEST_F(Shop, SelectChoosesWithoutOwnership) {
    store().setInt("first", 0);
    open();
    call(w, "Shop", "ShopManager.skinSelect", 2);
    EXPECT_EQ(store().getInt("skinP", -1), 2);
    EXPECT_TRUE(w.active("Check2"));
}

TEST_F(Shop, ASkinIndexOutsideTheShopIsReported) {
    store().setInt("first", 0);
    store().setInt("money", 100);
    open();
    // The capture starts after the opening frame, so only the two bad calls add to the count.
    // Their indices, 3 and -1, lie just outside the valid range of 0 to 2.
    kz::LogCapture log;
    press(3);
    call(w, "Shop", "ShopManager.skinSelect", -1);
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.contains("\"Shop\": ShopManager.buySkin(3) names no skin"));
    EXPECT_EQ(store().getInt("money", -1), 100);
}

TEST_F(Shop, AVideoCoinIsStoredAtOnce) {
    store().setInt("first", 0);
    store().setInt("money", 3);
    open();
    call(w, "Shop", "ShopManager.reward");
    EXPECT_EQ(store().getInt("money", -1), 4);
    EXPECT_EQ(text(w, "Balance"), "4");
}

TEST_F(Shop, EraseLeavesAFreshInstallation) {
    store().setInt("money", 30);
    store().setInt("skinBuy0", 1);
    open();
    call(w, "Shop", "ShopManager.clearSave");
    // Even the keys written by the opening frame are gone, first included, so the next opening
    // would count as a first visit.
    EXPECT_TRUE(store().keys().empty());
}

TEST_F(Shop, CoinCounterAddsEarningsAndStoresThem) {
    store().setInt("first", 0);
    store().setInt("money", 12);
    open();
    EXPECT_EQ(text(w, "CounterLabel"), "12");
    // This call adds 70 (12 + 70 = 82) and the survival one below adds 5 (82 + 5 = 87).
    call(w, "Counter", "MoneyController.updateMoney");
    EXPECT_EQ(store().getInt("money", -1), 82);
    call(w, "Counter", "MoneyController.updateMoneySurv");
    EXPECT_EQ(store().getInt("money", -1), 87);
    EXPECT_EQ(text(w, "CounterLabel"), "87");
}

}  // namespace
