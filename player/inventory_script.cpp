/*
 * Keeps the item counts and the one selected slot, and mirrors both on screen. Counts change
 * through addInventory and takeInventory, which redraw the labels and icons with connectInventory.
 * The selection changes through selectObjectHand, which wipes the old one with clearInventory and
 * hands the slot's template to the launcher. The size of counts alone sets how many slots there
 * are; the other arrays may be shorter.
 */
#include "player/inventory_script.h"

#include <algorithm>
#include <string>

#include "platform/app/input.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// The slot's entry of a parallel array, or null where the array stops short or the entry is empty.
template <class T>
T* slotOf(const std::vector<kz::Ref<T>>& refs, int index) {
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With 3 refs,
    // index 3 gives null.
    return index >= 0 && static_cast<size_t>(index) < refs.size() ? refs[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

void show(kz::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void InventoryScript::awake() {
    instance = this;
    warnUnevenSlots();
    warnMissingReferences();
}

void InventoryScript::start() {
    // Discards a currentIndex loaded from the scene, so play begins with nothing in hand; the
    // loaded counts are then drawn.
    clearInventory();
    connectInventory();
}

void InventoryScript::update() {
    // With 5 slots only keys 1 to 5 are read; with 12 the keys still end at 9, and slots 9 and up
    // need a direct call to selectObjectHand.
    const int keyed = std::min(kKeySlots, static_cast<int>(counts.size()));
    for (int i = 0; i < keyed; ++i)
        if (kz::Input::GetKeyDown(static_cast<kz::KeyCode>(static_cast<int>(kz::KeyCode::Alpha1) + i)))
            selectObjectHand(i);
}

void InventoryScript::addInventory(int index, int add) {
    if (!validSlot(index, "addInventory")) return;
    int& count = counts[static_cast<size_t>(index)];
    // With 2 items held, an add of -5 gives max(0, -3), so the slot ends at 0.
    count = std::max(0, count + add);
    connectInventory();
    if (auto* pickup = gameObject().getComponent<kz::AudioSource>()) pickup->Play();
}

void InventoryScript::takeInventory(int index) {
    if (!validSlot(index, "takeInventory")) return;
    int& count = counts[static_cast<size_t>(index)];
    // An empty slot returns here, with no redraw and the selection untouched.
    if (count <= 0) return;
    --count;
    connectInventory();
    if (count == 0) clearInventory();
}

// Being selected is not enough: counts is public and addInventory can bring it down to 0 while
// currentIndex still names the slot.
bool InventoryScript::holds(int index) const {
    return index >= 0 && static_cast<size_t>(index) < counts.size() &&
           counts[static_cast<size_t>(index)] > 0 && currentIndex == index;
}

void InventoryScript::connectInventory() {
    for (size_t i = 0; i < counts.size(); ++i) {
        const int slot = static_cast<int>(i);
        // Code outside can write counts directly, so a negative entry is put right here before it
        // reaches the label.
        if (counts[i] < 0) {
            kz::Log::warning("inventory", "slot " + std::to_string(slot) + " of \"" +
                                              kz::World::pathOf(gameObject()) + "\" held " +
                                              std::to_string(counts[i]) + " items; set to 0");
            counts[i] = 0;
        }
        if (kz::Text* label = slotOf(txts, slot)) label->text = std::to_string(counts[i]);
        if (kz::Image* icon = slotOf(imgs, slot)) icon->gameObject().setActive(counts[i] > 0);
    }
}

// Resets the selection and what shows it; the counts, the axe button and the launcher's template
// stay as they were.
void InventoryScript::clearInventory() {
    currentIndex = kNone;
    show(plantButton.get(), false);
    show(hitButton.get(), false);
    for (const auto& held : handObj) show(held.get(), false);
    for (const auto& highlight : imgsColors)
        if (kz::Image* image = highlight.get()) image->color = kz::Color::white();
}

void InventoryScript::selectObjectHand(int index) {
    if (!validSlot(index, "selectObjectHand") || counts[static_cast<size_t>(index)] <= 0) return;
    // Has to come before the steps below: it sets currentIndex to kNone and hides the hand
    // objects, so run later it would undo the new selection.
    clearInventory();
    currentIndex = index;
    if (kz::Image* highlight = slotOf(imgsColors, index)) highlight->color = kz::Color::red();
    show(slotOf(handObj, index), true);
    show(axeButton.get(), index == kAxeSlot);
    show(hitButton.get(), index == kThrowSlot);
    show(plantButton.get(), index == kPlantSlot);
    if (ThrowLauncher* launcher = hit.get()) {
        // Done for whichever slot is selected, not just the throw slot. A slot without a template
        // passes null, so the one from the slot before does not linger.
        kz::GameObject* launched = slotOf(hitTemplates, index);
        launcher->setLaunchTemplate(launched ? &launched->transform() : nullptr);
    }
    if (audInvSelect) audInvSelect->Play();
}

void InventoryScript::useSound() {
    if (audUse) audUse->Play();
    if (useAnim) useAnim->Play("use");
}

bool InventoryScript::validSlot(int index, const char* what) const {
    if (index >= 0 && static_cast<size_t>(index) < counts.size()) return true;
    kz::Log::warning("inventory", std::string(what) + "(" + std::to_string(index) + ") on \"" +
                                      kz::World::pathOf(gameObject()) + "\": there are " +
                                      std::to_string(counts.size()) + " slots; ignored");
    return false;
}

void InventoryScript::warnUnevenSlots() const {
    std::string shortArrays;
    const auto check = [&](const char* name, size_t size) {
        // Longer arrays pass: with 5 counts, 3 imgs and 6 txts, the list gets only "imgs 3".
        if (size >= counts.size()) return;
        shortArrays += (shortArrays.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(size);
    };
    check("imgs", imgs.size());
    check("txts", txts.size());
    check("imgsColors", imgsColors.size());
    check("handObj", handObj.size());
    // Without a launcher the templates are not used, so a short array is no problem then.
    if (hit) check("hitTemplates", hitTemplates.size());
    if (shortArrays.empty()) return;
    kz::Log::warning("inventory", "InventoryScript on \"" + kz::World::pathOf(gameObject()) + "\" has " +
                                      std::to_string(counts.size()) + " counts but " + shortArrays +
                                      "; those slots go without the missing parts");
}

void InventoryScript::warnMissingReferences() const {
    std::string missing;
    const auto check = [&](const char* name, bool set) {
        if (!set) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    check("axeButton", static_cast<bool>(axeButton));
    check("hitButton", static_cast<bool>(hitButton));
    check("plantButton", static_cast<bool>(plantButton));
    check("audInvSelect", static_cast<bool>(audInvSelect));
    if (missing.empty()) return;
    kz::Log::warning("inventory", "InventoryScript on \"" + kz::World::pathOf(gameObject()) + "\" has no " +
                                      missing + "; selections go without them");
}
