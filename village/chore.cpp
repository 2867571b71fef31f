/*
 * Gives chores guarded inventory access and timed steps whose `pending` flag can outlive their
 * routine. begin raises the flag and the step's own ending lowers it, so a raised flag with no
 * running routine means the step was cut short. Hints are such a step: showHint stores what to
 * hide, and either the finished wait or onDisable hides it.
 */
#include "village/chore.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "player/inventory_script.h"

InventoryScript* Chore::inventory() {
    InventoryScript* found = InventoryScript::instance.get();
    if (!found) warnOnce("inventory", "there is no InventoryScript in the scene; the chore cannot take or give");
    return found;
}

int Chore::held(int slot) {
    InventoryScript* inv = inventory();
    if (!inv) return 0;
    if (slot < 0 || static_cast<size_t>(slot) >= inv->counts.size()) {
        warnOnce("slot" + std::to_string(slot), "the inventory has no slot " + std::to_string(slot) +
                                                    "; it counts as empty");
        return 0;
    }
    return inv->counts[static_cast<size_t>(slot)];
}

bool Chore::holds(int slot) {
    InventoryScript* inv = inventory();
    // held comes first because it rejects a slot outside the list, so the inventory's own holds is
    // asked only about a slot that exists and has items.
    return inv && held(slot) > 0 && inv->holds(slot);
}

void Chore::take(int slot) {
    if (InventoryScript* inv = inventory()) inv->takeInventory(slot);
}

void Chore::give(int slot, int count) {
    if (InventoryScript* inv = inventory()) inv->addInventory(slot, count);
}

void Chore::emptyHand() {
    if (InventoryScript* inv = inventory()) inv->clearInventory();
}

void Chore::showHint(const kz::Ref<kz::GameObject>& hint, const char* field,
                     std::vector<kz::Ref<kz::GameObject>> hidden) {
    show(hint, true, field);
    // Stored before the routine starts, since hideHints takes no arguments and reads this list
    // when its wait is over.
    hinted_ = std::move(hidden);
    begin(hint_, hideHints());
}

kz::Routine Chore::hideHints() {
    co_await kz::wait(kHintSeconds);
    hideShownHints();
}

void Chore::hideShownHints() {
    // Lowered before the loop: if the list contains this chore's own object, hiding it runs
    // onDisable, which would otherwise enter the loop again.
    hint_.pending = false;
    for (const auto& object : hinted_)
        if (kz::GameObject* target = object.get()) target->setActive(false);
}

void Chore::onDisable() {
    if (hint_.pending) hideShownHints();
}

void Chore::begin(ChoreStep& step, kz::Routine routine) {
    // Without this stop, the older run would finish the newer one early: a hint shown at 0 s and
    // again at 2 s would go at 3 s instead of 5 s.
    if (step.handle) stopRoutine(step.handle);
    step.pending = true;
    step.handle = startRoutine(std::move(routine));
}

void Chore::show(const kz::Ref<kz::GameObject>& object, bool shown, const char* field) {
    if (present(object, field)) object->setActive(shown);
}

void Chore::play(const kz::Ref<kz::Animator>& anim, const std::string& state, const char* field) {
    if (present(anim, field)) anim->Restart(state);
}

void Chore::setColliderEnabled(bool enabled) {
    if (auto* box = gameObject().getComponent<kz::BoxCollider>())
        box->setEnabled(enabled);
    else
        warnOnce("collider", "has no BoxCollider to switch while it is busy");
}

void Chore::warnOnce(std::string_view what, std::string_view message) {
    // Repeats are matched on `what`, not on the message, so two different problems need different
    // keys; held builds "slot20" for slot 20 for this reason.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.emplace_back(what);
    kz::Log::warning("chores", "\"" + kz::World::pathOf(gameObject()) + "\": " + std::string(message));
}
