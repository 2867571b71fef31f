#pragma once

#include "platform/assets/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "village/chore.h"
#include "village/tray_connect.h"

// The oven. The carried tray goes in and bakes for kBakeTicks of kTickSeconds;
// a use then collects the pies into the inventory and pays for the tray.
class Pechka : public Chore {
public:
    static constexpr int kBakeTicks = 10;
    // Seconds of scaled time per tick of the baking bar.
    static constexpr float kTickSeconds = 1.0f;

    kz::Ref<kz::GameObject> tray;         // the table's tray, shown again after baking
    kz::Ref<trayConnect> podnos;          // the tray inside the oven
    kz::Ref<kz::GameObject> koster;       // the fire
    kz::Ref<kz::Image> barPechka;         // baking progress, fill in [0, 1]
    kz::Ref<kz::GameObject> barPechObj;   // holds the bar
    kz::Ref<kz::GameObject> giveTrigger;  // shown when the pies are done
    bool completeBake = false;
    kz::Ref<kz::GameObject> podskazka;    // hint: nothing to bake or collect
    kz::Ref<kz::GameObject> podskazka1;   // hidden with the hint

    void onEnable() override;
    void Interact() override;
    // Collects the baked pies; once per baked tray.
    void givePirog();

private:
    void bake();
    kz::Routine bakeTick();

    int ticks_ = 0;
    bool loaded_ = false;  // a tray is in the oven
    ChoreStep tick_;
};
KZ_FIELDS_BASE(Pechka, Chore, tray, podnos, koster, barPechka, barPechObj, giveTrigger, completeBake, podskazka,
               podskazka1)
KZ_OPS(Pechka, Interact, givePirog)
