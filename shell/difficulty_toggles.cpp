/*
 * Ties a panel's toggles to the stored difficulty through their position in the list.
 */
#include "shell/difficulty_toggles.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"

void DifficultyToggles::storeLevel(const std::vector<kz::Ref<kz::Toggle>>& toggles) {
    // The loop does not stop at the first hit: with several toggles on the highest position stays
    // stored, and with none on the old level remains.
    for (size_t level = 0; level < toggles.size(); ++level)
        if (const kz::Toggle* toggle = toggles[level].get(); toggle && toggle->isOn())
            kz::Store::current().setInt(Keys::kDifficulty, static_cast<int>(level));
}

void DifficultyToggles::switchToMiddle(const std::vector<kz::Ref<kz::Toggle>>& toggles,
                                       const kz::GameObject& owner, const char* field) {
    // The size is checked before indexing; two entries are enough, as the middle one is index 1.
    if (static_cast<int>(toggles.size()) > kMiddleLevel && toggles[kMiddleLevel])
        toggles[kMiddleLevel]->setIsOn(true);
    else
        kz::Log::warning("menu",
                         "\"" + kz::World::pathOf(owner) + "\": " + field + " has no toggle for level 1");
}
