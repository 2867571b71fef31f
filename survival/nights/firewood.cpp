/*
 * Keeps a fire whose fuel and level move together, and bakes trays of pies on it. fireCour burns
 * fuel in a loop and may lower the level, while Interact takes baked pies, sets down a tray and
 * feeds a log, which may raise it. Both ways end in showLevel and fireLvlChek, so the label and
 * the table values follow `fireLvl`. A tray passes from placeTray through podnosCour to takePies,
 * tracked by `pirogProgress` and then `pirogReady`.
 */
#include "survival/nights/firewood.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

#include "shell/panel_helpers.h"
#include "survival/nights/day_controller.h"
#include "survival/nights/night_checks.h"
#include "survival/nights/night_slots.h"

namespace {

// The table's entry for the level, or null past its end.
const float* entry(const std::vector<float>& table, int level) {
    return level >= 0 && static_cast<size_t>(level) < table.size() ? &table[static_cast<size_t>(level)] : nullptr;
}

}  // namespace

void Firewood::checkFields(const Firewood& fire, kz::LoadContext& ctx) {
    if (fire.fireLvl < 1) ctx.fieldError("fireLvl", "must be 1 or more, got " + std::to_string(fire.fireLvl));
    if (fire.speedFire < 0.0f)
        ctx.fieldError("speedFire", "must be 0 or more, got " + std::to_string(fire.speedFire));
}

// Levels index the tables directly, so a table of 9 entries reaches level 8, and the shortest
// filled table decides. Empty tables set no limit, and a table with a single entry still allows
// level 1.
int Firewood::maxLevel() const {
    int top = INT_MAX;
    for (const std::vector<float>* table : {&lvlsLight, &lvlcircleScale, &addFireArray})
        if (!table->empty()) top = std::min(top, static_cast<int>(table->size()) - 1);
    return std::max(1, top);
}

bool Firewood::burning() const {
    const kz::Image* bar = barWood.get();
    // Above level 1 the fire counts as lit whatever the bar holds, because an empty bar there
    // turns into a full one a level lower.
    return !(fireLvl == 1 && (!bar || bar->fillAmount() <= 0.0f));
}

void Firewood::start() {
    warnUnset(*this, "Firewood",
              {{"barWood", static_cast<bool>(barWood)},
               {"txtLvl", static_cast<bool>(txtLvl)},
               {"lightFire", static_cast<bool>(lightFire)},
               {"pirogBar", static_cast<bool>(pirogBar)}});
    if (fireLvl < 1 || fireLvl > maxLevel()) {
        const int level = std::clamp(fireLvl, 1, maxLevel());
        nightsWarning(*this, "Firewood.fireLvl " + std::to_string(fireLvl) + " is past its tables; set to " +
                                 std::to_string(level));
        fireLvl = level;
    }
    stopRoutine(burn_);
    burn_ = startRoutine(fireCour());
}

kz::Routine Firewood::fireCour() {
    co_await kz::wait(kBurnTick);
    if (kz::Image* bar = barWood.get()) {
        bar->setFillAmount(bar->fillAmount() - speedFire);
        if (bar->fillAmount() <= 0.0f) {
            // An emptied bar above level 1 is a full bar one level lower.
            if (fireLvl > 1) {
                --fireLvl;
                bar->setFillAmount(1.0f);
            }
            showLevel();
            fireLvlChek();
        }
    }
    // Read after the burn, so a bar emptied in this tick puts the fire out at once. The light and
    // the mesh are switched only here, so a log on a dead fire shows at the next tick.
    const bool lit = burning();
    if (kz::Light* light = lightFire.get()) light->gameObject().setActive(lit);
    setShown(meshFire, lit);
    burn_ = startRoutine(fireCour());
}

void Firewood::fireLvlChek() {
    // Range and scale are applied from level 2 up; a fall to level 1 leaves them as they were and
    // changes only the fuel per log.
    if (fireLvl >= 2) {
        if (const float* range = entry(lvlsLight, fireLvl))
            if (kz::Light* light = lightFire.get()) light->range = *range;
        if (const float* scale = entry(lvlcircleScale, fireLvl))
            if (kz::GameObject* circle = circleObj.get())
                circle->transform().setLocalScale(kz::Vector3{*scale, *scale, *scale});
    }
    if (const float* perLog = entry(addFireArray, fireLvl)) addFire = *perLog;
}

void Firewood::connectBricks() {
    for (const auto& brick : bricks) setShown(brick, false);
    if (fireLvl >= 0 && static_cast<size_t>(fireLvl) < bricks.size()) setShown(bricks[static_cast<size_t>(fireLvl)], true);
}

void Firewood::Interact() {
    const InventoryScript* inventory = InventoryScript::instance.get();
    const bool carriesTray = inventory && inventory->givePodnos;
    // Refused only when there is nothing to do: no tray in hand, no baked pies waiting and no logs
    // held.
    if (!carriesTray && !pirogReady && !(inventory && inventory->holds(NightSlots::kLogs))) {
        DayController::refuse();
        return;
    }
    // Pies come off before a new tray goes on: takePies hides the ground tray and the bar that
    // placeTray shows, so the reverse order would hide the new tray.
    if (pirogReady) takePies();
    if (carriesTray && !pirogProgress) placeTray();
    if (InventoryScript::instance && InventoryScript::instance->holds(NightSlots::kLogs)) feed();
}

void Firewood::takePies() {
    pirogReady = false;
    setShown(barObject, false);
    // Raw pies are switched back on here for the next tray, since placeTray does not do it.
    setShown(pirsyr, true);
    setShown(pirzhar, false);
    setShown(groundPodnos, false);
    if (InventoryScript* inventory = InventoryScript::instance.get())
        inventory->addInventory(NightSlots::kPies, kPiesPerTray);
}

void Firewood::placeTray() {
    pirogProgress = true;
    if (kz::Image* bar = pirogBar.get()) bar->setFillAmount(0.0f);
    setShown(inventoryUI, true);
    setShown(barObject, true);
    setShown(textProgress, true);
    setShown(textReady, false);
    setShown(groundPodnos, true);
    setShown(handPodnos, false);
    // The instance exists here, because Interact calls this only after reading a carried tray from
    // it. Clearing the flag lets the crafting table make another tray.
    InventoryScript::instance->givePodnos = false;
    stopRoutine(bake_);
    bake_ = startRoutine(podnosCour());
}

kz::Routine Firewood::podnosCour() {
    co_await kz::wait(kBakeTick);
    kz::Image* bar = pirogBar.get();
    if (!bar) co_return;
    bar->setFillAmount(bar->fillAmount() + kBakeStep);
    if (bar->fillAmount() != 1.0f) {
        bake_ = startRoutine(podnosCour());
        co_return;
    }
    pirogReady = true;
    setShown(textProgress, false);
    setShown(textReady, true);
    setShown(pirsyr, false);
    setShown(pirzhar, true);
    pirogProgress = false;
}

void Firewood::feed() {
    InventoryScript::instance->takeInventory(NightSlots::kLogs);
    kz::Image* bar = barWood.get();
    if (!bar) return;
    bar->setFillAmount(bar->fillAmount() + addFire);
    // At the top level a log only tops the bar up.
    if (bar->fillAmount() >= 1.0f && fireLvl < maxLevel()) raiseLevel();
}

void Firewood::raiseLevel() {
    // Must run before the level goes up: a rise from 2 to 3 shows brick 2.
    connectBricks();
    ++fireLvl;
    for (size_t i = 0; i < std::size(kRevealLevels); ++i) {
        if (fireLvl != kRevealLevels[i]) continue;
        // The saved list may be shorter than the reveal levels, so it grows on demand; reaching
        // level 5 needs entry 1. The entry stays true, so losing the level and regaining it
        // reveals nothing twice.
        if (i >= bls.size()) bls.resize(i + 1, false);
        if (!bls[i]) {
            bls[i] = true;
            if (i < wayps.size()) setShown(wayps[i], true);
        }
    }
    // Used without a check because feed, the caller, returns early when there is no bar.
    barWood->setFillAmount(0.0f);
    showLevel();
    fireLvlChek();
}

void Firewood::showLevel() {
    showNumber(txtLvl, fireLvl);
}
