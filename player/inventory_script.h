#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/throw_launcher.h"

// The hand inventory, one per scene: a row of slots, each with a count, an
// icon shown while the count is above 0, a count label, a highlight and the
// object held in the hand while the slot is selected. Other components add and
// take by slot index through `instance`; what each index holds is the scene's
// choice. The slot arrays are parallel; a slot missing from one of them skips
// that part, as an empty button or sound reference skips its step (each kind
// warned once on creation). The throw (`hit`) may be left empty.
class InventoryScript : public kz::Behaviour {
public:
    static constexpr int kNone = 99;  // currentIndex when no slot is selected
    static constexpr int kAxeSlot = 0;
    static constexpr int kThrowSlot = 3;
    static constexpr int kPlantSlot = 4;
    static constexpr int kKeySlots = 9;  // keys 1 to 9 select slots 0 to 8

    bool givePodnos = false;  // the player carries the tray; kept by its owner, never touched here
    std::vector<int> counts;  // items per slot [Limit: >= 0]
    int currentIndex = kNone;
    std::vector<kz::Ref<kz::Image>> imgs;        // icons
    std::vector<kz::Ref<kz::Image>> imgsColors;  // highlights: white, red when selected
    std::vector<kz::Ref<kz::Text>> txts;         // count labels
    std::vector<kz::Ref<kz::GameObject>> handObj;
    std::vector<kz::Ref<kz::GameObject>> hitTemplates;  // what the throw launches per slot
    kz::Ref<ThrowLauncher> hit;                         // the throw; empty where the scene has none
    kz::Ref<kz::GameObject> hitButton;                  // shown only while the throw slot is selected
    kz::Ref<kz::GameObject> plantButton;                // shown only while the plant slot is selected
    kz::Ref<kz::GameObject> axeButton;                  // shown on the axe slot, hidden on another
    kz::Ref<kz::AudioSource> audInvSelect;
    kz::Ref<kz::AudioSource> audUse;
    kz::Ref<kz::Animator> useAnim;
    static inline kz::Ref<InventoryScript> instance;

    void awake() override;
    void start() override;
    void update() override;

    // Adds `add` items to the slot (negative takes, down to 0 at most) and
    // plays the pickup sound of the inventory's own object.
    void addInventory(int index, int add);
    // Takes one item; an item that runs out leaves the hand.
    void takeInventory(int index);
    // Whether the player holds an item of the slot in hand.
    bool holds(int index) const;
    // Shows the counts on the labels and icons.
    void connectInventory();
    // Nothing selected: hand objects hidden, highlights white, throw and plant buttons hidden.
    void clearInventory();
    // Takes the slot's item in hand; an empty slot is ignored.
    void selectObjectHand(int index);
    void useSound();

private:
    bool validSlot(int index, const char* what) const;
    void warnUnevenSlots() const;
    void warnMissingReferences() const;
};
KZ_FIELDS(InventoryScript, givePodnos, counts, currentIndex, imgs, imgsColors, txts, handObj, hitTemplates,
          hit, hitButton, plantButton, axeButton, audInvSelect, audUse, useAnim)
KZ_OPS(InventoryScript, connectInventory, clearInventory, selectObjectHand, useSound)
