/*
 * Two flags steer the trough: with neither set it waits for ingredients, zamesStart makes each use
 * a knead, and testoFinish refuses uses until testoReload(). Interact() picks the branch,
 * startKneading() takes the stock, and knead() counts up to kKneads before handing a dough to the
 * Lepka table. Between kneads timerFin stays false until kneadPause() raises it.
 */
#include "village/testo_mes.h"

#include "village/lepka.h"

void TestoMes::awake() {
    instance = this;
}

void TestoMes::onEnable() {
    // A pause that was cut off starts over; otherwise timerFin would stay false and further kneads
    // would be ignored until testoReload().
    if (cut(pause_)) begin(pause_, kneadPause());
}

void TestoMes::Interact() {
    if (testoFinish) {
        hint(pods3, "pods3");
        return;
    }
    if (zamesStart) {
        knead();
        return;
    }
    const bool first = held(kFirstIngredientSlot) > 0;
    const bool second = held(kSecondIngredientSlot) > 0;
    if (first && second) {
        // This use only starts the kneading; the next one is the first knead.
        startKneading();
        return;
    }
    if (!first) hint(pods1, "pods1");
    if (!second) hint(pods2, "pods2");
}

void TestoMes::startKneading() {
    zamesStart = true;
    kneads_ = 0;
    if (present(progressBar, "progressBar")) progressBar->setFillAmount(0.0f);
    show(testoMesUI, true, "testoMesUI");
    take(kFirstIngredientSlot);
    take(kSecondIngredientSlot);
    emptyHand();
}

void TestoMes::knead() {
    if (!timerFin) return;
    timerFin = false;
    begin(pause_, kneadPause());
    play(animPot, "mes", "animPot");
    // Counted, not summed: ten tenths of a float need not make exactly 1.
    ++kneads_;
    // The third knead, for example, fills the bar to 3 / 10 = 0.3.
    if (present(progressBar, "progressBar"))
        progressBar->setFillAmount(static_cast<float>(kneads_) / static_cast<float>(kKneads));
    if (kneads_ < kKneads) return;
    zamesStart = false;
    testoFinish = true;
    show(testoMesUI, false, "testoMesUI");
    if (Lepka* table = Lepka::instance.get())
        table->newDough();
    else
        warnOnce("Lepka", "the dough is ready but there is no Lepka table to take it");
}

kz::Routine TestoMes::kneadPause() {
    co_await kz::wait(kKneadPause);
    pause_.pending = false;
    timerFin = true;
}

void TestoMes::testoReload() {
    // A pause left running could raise timerFin too early, in the middle of the next batch's first
    // pause.
    if (pause_.handle) stopRoutine(pause_.handle);
    pause_.pending = false;
    testoFinish = false;
    timerFin = true;
    zamesStart = false;
    kneads_ = 0;
    if (present(progressBar, "progressBar")) progressBar->setFillAmount(0.0f);
}

void TestoMes::podsnowfalse() {
    for (const auto* hintRef : {&pods1, &pods2, &pods3})
        if (kz::GameObject* shown = hintRef->get()) shown->setActive(false);
}

void TestoMes::hint(const kz::Ref<kz::GameObject>& which, const char* field) {
    if (Lepka* table = Lepka::instance.get()) table->podsnowfalse();
    showHint(which, field, {pods1, pods2, pods3});
}
