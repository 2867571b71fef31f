/*
 * Replaces the option texts of both drop-downs once, at start, according to the language in the
 * store. It reads the key directly and not through Localization, so a language that merely follows
 * the system leaves the scene's texts alone.
 */
#include "shell/localized_drop_down.h"

#include <string>
#include <vector>

#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"

namespace {
// Text i goes onto option i, so the order of each list must match the order of the options in the
// scene.
const std::vector<std::string> kStickRu = {"Статический", "Динамический"};
const std::vector<std::string> kStickEn = {"Static stick", "Dynamic stick"};
const std::vector<std::string> kQualityRu = {"Оч.низкое", "Низкое", "Среднее", "Отличное"};
const std::vector<std::string> kQualityEn = {"Very low", "Low", "Medium", "High"};

void relabel(const kz::Ref<kz::Dropdown>& ref, const std::vector<std::string>& texts, const char* field,
             const kz::GameObject& owner) {
    kz::Dropdown* dropdown = ref.get();
    if (!dropdown) return;
    // Too few options bring a warning but no stop: with three options and four texts, the first
    // three are still translated. Extra options keep their scene text and bring no warning.
    if (dropdown->options.size() < texts.size())
        kz::Log::warning("settings", "\"" + kz::World::pathOf(owner) + "\": LocalizedDropDown." + field +
                                         " has " + std::to_string(dropdown->options.size()) +
                                         " options, expected " + std::to_string(texts.size()));
    for (size_t i = 0; i < texts.size() && i < dropdown->options.size(); ++i)
        dropdown->options[i].text = texts[i];
    // The options were edited in place, so the caption of the selected one has to be redrawn to
    // show its new text.
    dropdown->RefreshShownValue();
}
}  // namespace

// Without a stored choice the scene's own texts stay.
void LocalizedDropDown::start() {
    const std::string language = kz::Store::current().getString(Keys::kLanguage);
    if (language == Keys::kRussian) {
        relabel(dropdownStick, kStickRu, "dropdownStick", gameObject());
        relabel(dropdownQuality, kQualityRu, "dropdownQuality", gameObject());
    } else if (language == Keys::kEnglish) {
        relabel(dropdownStick, kStickEn, "dropdownStick", gameObject());
        relabel(dropdownQuality, kQualityEn, "dropdownQuality", gameObject());
    }
}

void LocalizedDropDown::exitMenu() {
    kz::SceneManager::LoadScene(SceneNames::kMenu);
}
