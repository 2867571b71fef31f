#include "shell/difficulty_toggles.h"

#include "platform/store/store.h"
#include "shell/keys.h"

void DifficultyToggles::storeLevel(const std::vector<kz::Ref<kz::Toggle>>& toggles) {
    for (size_t level = 0; level < toggles.size(); ++level)
        if (const kz::Toggle* toggle = toggles[level].get(); toggle && toggle->isOn())
            kz::Store::current().setInt(Keys::kDifficulty, static_cast<int>(level));
}
