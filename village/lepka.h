#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"
#include "village/chore.h"
#include "village/tray_connect.h"

// The shaping table. With dough on it and a filling chosen, each use shapes
// one pie (kShapeSeconds) onto the table's tray, up to kTrayPies; one dough
// makes kPiesPerDough. The player takes the tray to the oven with the stop
// button, or by using the table when the tray is full or the filling is gone;
// a tray goes only with a pie on it.
class Lepka : public Chore {
public:
    static inline kz::Ref<Lepka> instance;
    static constexpr int kTrayPies = 12;
    static constexpr int kPiesPerDough = 12;
    static constexpr int kFillings = 3;
    // Filling i is taken from slot kFirstFillingSlot + i; its baked pies go to kFirstPieSlot + i.
    static constexpr int kFirstFillingSlot = 5;
    static constexpr int kFirstPieSlot = 1;
    // The filling whose pies carry a sausage.
    static constexpr int kSausageFilling = 1;
    // Seconds of scaled time to shape a pie.
    static constexpr float kShapeSeconds = 1.0f;
    // Pies on the tray from which the stop trigger shows with the next one.
    static constexpr int kStopTriggerFrom = 2;

    bool testoTrue = false;                       // dough lies on the table
    kz::Ref<kz::Image> mukaHPbar;                 // dough left, fill in [0, 1] (1: a fresh batch)
    kz::Ref<kz::GameObject> uiMuka;               // shown exactly while testoTrue
    bool fillingSelected = false;                 // a filling is chosen for this tray
    int fillIndex = 0;                            // the chosen filling [Limit: 0..kFillings-1]
    int pirogCount = 0;                           // pies on the table's tray [Limit: 0..kTrayPies]
    std::vector<kz::Ref<kz::GameObject>> pirozhki;  // pie models of the table's tray
    std::vector<kz::Ref<kz::GameObject>> sosiski;   // sausage models, shown with the sausage filling
    kz::Ref<kz::Animator> animPodnos;             // the table's tray; state "lepka" for each pie
    kz::Ref<kz::GameObject> tray;                 // the tray on the table
    kz::Ref<kz::GameObject> trayHand;             // the tray in the player's hands
    kz::Ref<trayConnect> trConHand;               // the pies of the tray in hand
    bool givePodnos = false;                      // the player carries the tray
    kz::Ref<kz::GameObject> stopTrigger;          // shown from the third pie on
    kz::Ref<kz::GameObject> buttonStop;           // hidden when the tray is taken
    kz::Ref<kz::GameObject> inventoryUI;          // hidden while the tray is carried
    kz::Ref<kz::GameObject> fillingUI;            // the filling chooser
    std::vector<kz::Ref<kz::TextGraphic>> txt_fill;     // counts of the fillings in the chooser
    std::vector<kz::Ref<kz::Button>> buttionsFill;  // the chooser's buttons
    std::vector<std::string> imgfills3d;          // sprite of each filling
    kz::Ref<kz::Image> mainImage3dfill;           // shows the chosen filling
    std::string emptySprite;                      // shown while no filling is chosen
    kz::Ref<kz::GameObject> podskazka;            // hint: no dough

    void awake() override;
    void onEnable() override;
    void update() override;
    void Interact() override;
    void selectFilling(int index);
    // The player takes the tray; ignored while a pie is being shaped, with an
    // empty tray, and while the tray is away.
    void stopLepka();
    // The tray has gone into the oven.
    void startBake();
    // The baked pies are collected: they go to the inventory and the tray comes back empty.
    void endBake();
    void podsnowfalse();
    // A fresh dough from the trough.
    void newDough();

    // A pie is being shaped.
    bool shaping() const { return shaping_; }
    // The tray is in the oven.
    bool baking() const { return baking_; }

    static void checkFields(const Lepka& table, kz::LoadContext& ctx);

private:
    void openChooser();
    void shapePie();
    // The chosen filling, brought back into range if a script set it outside.
    int filling();
    void showPies();
    kz::Routine shapeWait();

    int doughLeft_ = 0;  // pies the dough on the table still makes
    bool shaping_ = false;
    ChoreStep shape_;
    bool baking_ = false;
};
KZ_FIELDS_BASE(Lepka, Chore, testoTrue, mukaHPbar, uiMuka, fillingSelected, fillIndex, pirogCount, pirozhki,
               sosiski, animPodnos, tray, trayHand, trConHand, givePodnos, stopTrigger, buttonStop, inventoryUI,
               fillingUI, txt_fill, buttionsFill, imgfills3d, mainImage3dfill, emptySprite, podskazka)
KZ_OPS(Lepka, Interact, selectFilling, stopLepka, podsnowfalse)
KZ_VALIDATE(Lepka, Lepka::checkFields)
