/*
 * Runs the shaping table as a set of phases held in testoTrue, fillingSelected, shaping_,
 * givePodnos and baking_. Interact() picks the next step from them: hint at missing dough, open
 * the chooser, shape a pie or hand over the tray. A pie's filling is taken at once, but the pie is
 * counted only when shapeWait() ends. A full or stopped tray then goes through stopLepka(),
 * startBake() and endBake() in that order, each ignoring calls outside its phase. newDough()
 * refills the dough, and shapeWait() tells TestoMes when it is used up.
 */
#include "village/lepka.h"

#include <algorithm>

#include "village/testo_mes.h"
#include "village/tray_connect.h"

void Lepka::awake() {
    instance = this;
}

void Lepka::onEnable() {
    // Restarts the wait and not shapePie(), so the interrupted pie does not take a second filling.
    if (cut(shape_)) begin(shape_, shapeWait());
}

void Lepka::update() {
    show(uiMuka, testoTrue, "uiMuka");
}

void Lepka::Interact() {
    // The collider is off while a pie is shaped and while the tray is away; a
    // use that reaches the table anyway changes nothing.
    if (shaping_ || givePodnos || baking_) return;
    if (!testoTrue) {
        if (TestoMes* trough = TestoMes::instance.get()) trough->podsnowfalse();
        showHint(podskazka, "podskazka", {podskazka});
        return;
    }
    if (!fillingSelected) {
        openChooser();
        return;
    }
    // Filling 2 is looked up in slot 5 + 2 = 7. A full tray or an empty slot falls through to the
    // checks below.
    if (pirogCount < kTrayPies && held(kFirstFillingSlot + filling()) > 0) {
        shapePie();
        return;
    }
    // The filling ran out before the first pie: an empty tray is not worth
    // taking, so the player chooses another filling instead.
    if (pirogCount == 0) {
        openChooser();
        return;
    }
    // Reached with at least one pie on the tray, when it is full or the chosen filling has run
    // out.
    stopLepka();
}

void Lepka::openChooser() {
    show(fillingUI, true, "fillingUI");
    for (int i = 0; i < kFillings; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int count = held(kFirstFillingSlot + i);
        if (at < txt_fill.size() && txt_fill[at])
            txt_fill[at]->text = std::to_string(count);
        else
            warnOnce("txt_fill", "txt_fill has no label for every filling; those counts are not shown");
        // A filling with none left is switched off: choosing it with an empty tray would only lead
        // back to this chooser.
        if (at < buttionsFill.size() && buttionsFill[at])
            buttionsFill[at]->interactable = count > 0;
        else
            warnOnce("buttionsFill", "buttionsFill has no button for every filling; those cannot be switched");
    }
}

void Lepka::shapePie() {
    take(kFirstFillingSlot + filling());
    setColliderEnabled(false);
    play(animPodnos, "lepka", "animPodnos");
    shaping_ = true;
    begin(shape_, shapeWait());
    // pirogCount does not yet include the pie being shaped, so a count of 2 means the third pie is
    // under way.
    show(stopTrigger, pirogCount >= kStopTriggerFrom, "stopTrigger");
}

kz::Routine Lepka::shapeWait() {
    co_await kz::wait(kShapeSeconds);
    shape_.pending = false;
    // A fresh dough of 12 stands at 9 after three pies, which fills the bar to 9 / 12 = 0.75. The
    // max keeps the count from going below 0 if testoTrue was set without newDough().
    doughLeft_ = std::max(0, doughLeft_ - 1);
    if (present(mukaHPbar, "mukaHPbar"))
        mukaHPbar->setFillAmount(static_cast<float>(doughLeft_) / static_cast<float>(kPiesPerDough));
    if (doughLeft_ == 0) {
        testoTrue = false;
        if (TestoMes* trough = TestoMes::instance.get())
            trough->testoReload();
        else
            warnOnce("TestoMes", "the dough is used up but there is no TestoMes trough to knead a new one");
    }
    setColliderEnabled(true);
    // Raised before showPies(), which reads pirogCount to decide which models to show.
    pirogCount = std::min(pirogCount + 1, kTrayPies);
    showPies();
    // Cleared last, so Interact() and stopLepka() stay blocked until the dough, count and tray
    // models are up to date.
    shaping_ = false;
}

// The fallback is written back to fillIndex, so the slot a filling is taken from and the slot its
// pies go to stay matched: an index of 5 becomes 0, giving slots 5 and 1.
int Lepka::filling() {
    if (fillIndex >= 0 && fillIndex < kFillings) return fillIndex;
    warnOnce("fillIndex", "fillIndex " + std::to_string(fillIndex) + " names no filling; filling 0 is used");
    fillIndex = 0;
    return fillIndex;
}

void Lepka::showPies() {
    if (static_cast<size_t>(pirogCount) > pirozhki.size())
        warnOnce("pirozhki", "pirozhki has " + std::to_string(pirozhki.size()) + " places for " +
                                 std::to_string(kTrayPies) + " pies; the rest are not shown");
    // Also hides the models past the count, so the same pass empties the tray when pirogCount is
    // 0.
    for (size_t i = 0; i < pirozhki.size(); ++i)
        if (kz::GameObject* pie = pirozhki[i].get()) pie->setActive(i < static_cast<size_t>(pirogCount));
}

void Lepka::selectFilling(int index) {
    if (index < 0 || index >= kFillings) {
        warnOnce("selectFilling", "selectFilling(" + std::to_string(index) + ") names no filling; there are " +
                                  std::to_string(kFillings) + ". Ignored");
        return;
    }
    fillIndex = index;
    fillingSelected = true;
    if (present(mainImage3dfill, "mainImage3dfill")) {
        if (static_cast<size_t>(index) < imgfills3d.size())
            mainImage3dfill->sprite = imgfills3d[static_cast<size_t>(index)];
        else
            warnOnce("imgfills3d", "imgfills3d has no picture of filling " + std::to_string(index));
    }
    show(fillingUI, false, "fillingUI");
    // Runs at each valid choice, so changing from filling 1 to another hides the sausages again.
    for (const auto& sausage : sosiski)
        if (kz::GameObject* model = sausage.get()) model->setActive(index == kSausageFilling);
}

void Lepka::stopLepka() {
    if (shaping_ || givePodnos || baking_ || pirogCount < 1) return;
    show(stopTrigger, false, "stopTrigger");
    show(trayHand, true, "trayHand");
    setColliderEnabled(false);
    show(tray, false, "tray");
    emptyHand();
    show(inventoryUI, false, "inventoryUI");
    show(buttonStop, false, "buttonStop");
    givePodnos = true;
    // Only the number is passed on; pirogCount keeps its value until endBake() gives the pies out.
    if (present(trConHand, "trConHand")) trConHand->connectPirog(pirogCount);
}

void Lepka::startBake() {
    if (!givePodnos) return;
    show(trayHand, false, "trayHand");
    show(inventoryUI, true, "inventoryUI");
    // The tray passes from givePodnos to baking_ here, so Interact() stays blocked while the pies
    // bake.
    givePodnos = false;
    baking_ = true;
}

void Lepka::endBake() {
    // Latched: the pies of one tray are given once.
    if (!baking_) return;
    baking_ = false;
    setColliderEnabled(true);
    if (present(animPodnos, "animPodnos")) animPodnos->gameObject().setActive(true);
    // Must come before pirogCount is zeroed: 7 pies of filling 1 go to slot 1 + 1 = 2.
    give(kFirstPieSlot + filling(), pirogCount);
    pirogCount = 0;
    showPies();
    // The next tray needs a new choice, so the next use with dough on the table opens the chooser.
    fillingSelected = false;
    if (present(mainImage3dfill, "mainImage3dfill")) mainImage3dfill->sprite = emptySprite;
}

void Lepka::podsnowfalse() {
    if (kz::GameObject* hint = podskazka.get()) hint->setActive(false);
}

void Lepka::newDough() {
    // Set together with doughLeft_: testoTrue lets Interact() shape pies, while doughLeft_ decides
    // when shapeWait() ends the batch.
    testoTrue = true;
    doughLeft_ = kPiesPerDough;
    if (present(mukaHPbar, "mukaHPbar")) mukaHPbar->setFillAmount(1.0f);
}

void Lepka::checkFields(const Lepka& table, kz::LoadContext& ctx) {
    if (table.fillIndex < 0 || table.fillIndex >= kFillings)
        ctx.fieldError("fillIndex", "must be 0 to " + std::to_string(kFillings - 1) + ", got " +
                                        std::to_string(table.fillIndex));
    // Both ends are allowed: 0 is an empty tray and 12 a full one.
    if (table.pirogCount < 0 || table.pirogCount > kTrayPies)
        ctx.fieldError("pirogCount", "must be 0 to " + std::to_string(kTrayPies) + ", got " +
                                         std::to_string(table.pirogCount));
}
