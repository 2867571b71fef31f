/*
 * Runs the oven as a small state machine held in loaded_ and completeBake. Interact loads a
 * carried tray, collects a finished one or shows a hint; bakeTick moves the state from loading to
 * done. The Lepka table is told when baking starts and when the tray is collected.
 */
#include "village/pechka.h"

#include "shell/money_controller.h"
#include "village/lepka.h"
#include "village/tray_connect.h"

void Pechka::onEnable() {
    // The tick count lives in ticks_, not in the routine, so a restarted bake goes on from it: cut
    // after 4 ticks, it needs 6 more.
    if (cut(tick_)) begin(tick_, bakeTick());
}

void Pechka::Interact() {
    Lepka* table = Lepka::instance.get();
    if (!table) warnOnce("Lepka", "there is no Lepka table in the scene; nothing can be baked");
    const bool carried = table && table->givePodnos;
    const bool done = loaded_ && completeBake;
    // A carried tray cannot go into a loaded oven: if the bake is done the use collects it,
    // otherwise the hint shows.
    if (carried && !loaded_) {
        bake();
    } else if (done) {
        givePirog();
    } else {
        showHint(podskazka, "podskazka", {podskazka, podskazka1});
    }
}

void Pechka::bake() {
    // Dereferenced unchecked: Interact calls this only when the table exists and its givePodnos is
    // set.
    Lepka& table = *Lepka::instance;
    show(table.stopTrigger, false, "Lepka.stopTrigger");
    // Must be cleared before the routine begins, because bakeTick loops only while it is false.
    completeBake = false;
    loaded_ = true;
    ticks_ = 0;
    begin(tick_, bakeTick());
    table.startBake();
    show(koster, true, "koster");
    if (present(podnos, "podnos")) {
        podnos->gameObject().setActive(true);
        podnos->connectPirog(table.pirogCount);
    }
    show(barPechObj, true, "barPechObj");
    if (present(barPechka, "barPechka")) barPechka->setFillAmount(0.0f);
}

kz::Routine Pechka::bakeTick() {
    while (!completeBake) {
        co_await kz::wait(kTickSeconds);
        ++ticks_;
        // Counted, not summed: ten tenths of a float need not make exactly 1.
        if (present(barPechka, "barPechka"))
            barPechka->setFillAmount(static_cast<float>(ticks_) / static_cast<float>(kBakeTicks));
        if (ticks_ >= kBakeTicks) {
            tick_.pending = false;
            completeBake = true;
            show(giveTrigger, true, "giveTrigger");
        }
    }
}

void Pechka::givePirog() {
    // Latched: a baked tray is collected, and paid for, once.
    if (!loaded_ || !completeBake) return;
    // This alone closes the latch; completeBake stays true until the next bake.
    loaded_ = false;
    show(tray, true, "tray");
    if (present(podnos, "podnos")) podnos->gameObject().setActive(false);
    if (present(barPechka, "barPechka")) barPechka->setFillAmount(0.0f);
    show(barPechObj, false, "barPechObj");
    show(giveTrigger, false, "giveTrigger");
    if (Lepka* table = Lepka::instance.get())
        table->endBake();
    else
        warnOnce("Lepka", "there is no Lepka table in the scene; nothing can be baked");
    if (MoneyController* money = MoneyController::instance.get())
        money->updateMoney();
    else
        warnOnce("MoneyController", "there is no MoneyController in the scene; the tray is not paid for");
}
