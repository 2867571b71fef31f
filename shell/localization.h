#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/text_table.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

enum class GameLanguage { Russian, English };
KZ_ENUM(GameLanguage, Russian, English)

// The language of the interface and its two text tables. One for the whole game: it survives scene loads and
// refills every keyed label after each one. The language follows the system until a language button is
// pressed; that choice is kept in the store.
class Localization : public kz::Behaviour {
public:
    static inline kz::Ref<Localization> instance;

    kz::TextTable englishTexts;  // scene-set
    kz::TextTable russianTexts;  // scene-set
    GameLanguage currentLanguage = GameLanguage::English;
    kz::TextTable currentTextTable;

    // The live instance; else the first one in the scene, which becomes the instance; else null.
    static Localization* Instance();
    static bool OnScene();
    // The text of `key` in the current table; the empty string, with a warning, when the table or key is
    // missing.
    static std::string Find(std::string_view key);
    // Every key of the English table, in table order.
    static std::vector<std::string> Keys();
    // In Russian, every "h" becomes "ч" and every "M" "м"; in English the text is unchanged.
    static std::string LocalTime(std::string_view time);

    GameLanguage Language() const { return currentLanguage; }
    // Selects the table of the language (anything but Russian is English).
    void setLanguage(GameLanguage language);

    void awake() override;
    void update() override;

    // Refills every keyed label, hidden ones included.
    void ApplyAll();
    void OnRussianButtonClick();
    void OnEnglishButtonClick();

private:
    void choose(GameLanguage language);

    int seenLoads_ = 0;
    bool duplicate_ = false;
};
KZ_FIELDS(Localization, englishTexts, russianTexts, currentLanguage)
KZ_OPS(Localization, ApplyAll, OnRussianButtonClick, OnEnglishButtonClick)
