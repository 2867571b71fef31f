#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text_graphic.h"

// The skin shop: prices, purchases with coins, the chosen skin and a coin for a video.
class ShopManager : public kz::Behaviour {
public:
    static inline kz::Ref<ShopManager> instance;

    std::vector<kz::Ref<kz::Button>> buttons;          // scene-set: one per skin
    std::vector<int> cost;                             // scene-set: price of each skin
    std::vector<kz::Ref<kz::TextGraphic>> costText;    // scene-set: price label of each skin
    kz::Ref<kz::TextGraphic> momeyText;                // scene-set: the balance
    std::vector<bool> buyCheker;                       // skin bought, one per skin
    std::vector<kz::Ref<kz::GameObject>> selectGalka;  // scene-set: check mark of each skin
    kz::Ref<kz::AudioSource> audBuy;                   // scene-set
    kz::Ref<kz::AudioSource> audNoMoney;               // scene-set
    kz::Ref<kz::GameObject> noMoney;                   // scene-set: "not enough coins" and the video offer
    int currSkin = 0;                                  // the chosen skin
    int money = 0;                                     // the balance as the shop holds it

    void awake() override;
    void start() override;

    // Skin button: chooses a bought skin, or buys an affordable one (a second press chooses it).
    void buySkin(int index);
    // Chooses a skin whether bought or not.
    void skinSelect(int index);
    // A coin for a finished video.
    void reward();
    // Erases every stored key and shows the shop as on a fresh installation.
    void clearSave();

    void SaveManager();
    void skinConnect();

private:
    bool validSkin(int index, const char* operation) const;
    void drawBalance();
    void showNoMoney(bool shown);

    int refusedSkin_ = -1;  // the skin the notice is about; -1: none
    bool warnedNoNotice_ = false;
};
KZ_FIELDS(ShopManager, buttons, cost, costText, momeyText, buyCheker, selectGalka, audBuy, audNoMoney,
          noMoney, currSkin, money)
KZ_OPS(ShopManager, buySkin, skinSelect, reward, clearSave)
