/*
 * Keeps one Localization alive across scenes and serves texts from the table of the current
 * language. awake settles which copy is the live one and picks the language, from the store if a
 * choice is there and from the system otherwise. Labels pull their text through Find when enabled,
 * while ApplyAll pushes it to them after a language button or when update sees a new scene load.
 */
#include "shell/localization.h"

#include "platform/app/application.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/rich_text_localization.h"
#include "shell/text_localization.h"

namespace {
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again. The searched text must not be empty, or the loop would never end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

int sceneLoads() {
    const kz::SceneManager* scenes = kz::SceneManager::instance();
    // Without a scene manager the count stays 0, so update sees no loads.
    return scenes ? scenes->loadCount() : 0;
}
}  // namespace

// A label may be enabled before this component's awake has run. The search then finds the
// component in the world and caches it, so later calls skip the search.
Localization* Localization::Instance() {
    if (Localization* live = instance.get()) return live;
    kz::World* world = kz::World::current();
    Localization* found = world ? world->findObjectOfType<Localization>() : nullptr;
    if (found) instance = found;
    return found;
}

bool Localization::OnScene() {
    return instance.get() != nullptr;
}

std::string Localization::Find(std::string_view key) {
    const Localization* self = Instance();
    const std::string* text = self && self->currentTextTable ? self->currentTextTable.find(key) : nullptr;
    if (text) return *text;
    kz::Log::warning("localization",
                     "[ Localization ] Table or key not found ! Key: <" + std::string(key) + ">");
    return {};
}

// The English table is read whatever the current language is; without an instance the list is
// empty.
std::vector<std::string> Localization::Keys() {
    std::vector<std::string> keys;
    if (const Localization* self = Instance())
        for (const kz::TextTable::Entry& entry : self->englishTexts.entries) keys.push_back(entry.key);
    return keys;
}

std::string Localization::LocalTime(std::string_view time) {
    const Localization* self = Instance();
    if (!self || self->currentLanguage != GameLanguage::Russian) return std::string(time);
    // Matching is case-sensitive: "2h 5M" becomes "2ч 5м", while a small "m" would stay.
    return replaceAll(replaceAll(std::string(time), "h", "ч"), "M", "м");
}

void Localization::setLanguage(GameLanguage language) {
    currentLanguage = language == GameLanguage::Russian ? GameLanguage::Russian : GameLanguage::English;
    currentTextTable = currentLanguage == GameLanguage::Russian ? russianTexts : englishTexts;
}

// The test against this matters: Instance() may already have adopted this very object before its
// awake, and it must not then destroy itself as a duplicate.
void Localization::awake() {
    // The menu scene brings its own copy each time it loads; the one kept from before goes on serving.
    if (Localization* live = instance.get(); live && live != this) {
        // update checks this flag, so a copy awaiting destruction refills no labels.
        duplicate_ = true;
        setEnabled(false);
        kz::Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().keepOnLoad();
    const kz::Store& store = kz::Store::current();
    // Any stored value other than "Russian" selects English. A language taken from the system is
    // not written to the store, so the next start asks the system again.
    if (store.hasKey(Keys::kLanguage))
        setLanguage(store.getString(Keys::kLanguage) == Keys::kRussian ? GameLanguage::Russian
                                                                       : GameLanguage::English);
    else
        setLanguage(kz::Application::systemLanguage() == kz::SystemLanguage::Russian ? GameLanguage::Russian
                                                                                     : GameLanguage::English);
    // The count is taken before the first refill, so the load that brought this object in does not
    // cause a second one in update.
    seenLoads_ = sceneLoads();
    ApplyAll();
}

// The engine has no scene-changed event; a load shows as a new count of completed loads.
void Localization::update() {
    if (duplicate_) return;
    // Several loads between two updates still cause a single refill, since only a difference in
    // the count matters.
    if (const int loads = sceneLoads(); loads != seenLoads_) {
        seenLoads_ = loads;
        ApplyAll();
    }
}

void Localization::ApplyAll() {
    kz::World& world = gameObject().world();
    for (RichTextLocalization* label : world.findObjectsOfType<RichTextLocalization>(true))
        label->Apply(Find(label->Key()));
    for (TextLocalization* label : world.findObjectsOfType<TextLocalization>(true))
        label->Apply(Find(label->Key()));
}

void Localization::OnRussianButtonClick() {
    choose(GameLanguage::Russian);
}

void Localization::OnEnglishButtonClick() {
    choose(GameLanguage::English);
}

// The table is switched first, because ApplyAll at the end reads it through Find. The choice is
// stored as well, which is what LocalizedDropDown reads when it starts.
void Localization::choose(GameLanguage language) {
    setLanguage(language);
    kz::Store& store = kz::Store::current();
    store.setInt(Keys::kLanguageChosen, 1);
    store.setString(Keys::kLanguage, language == GameLanguage::Russian ? Keys::kRussian : Keys::kEnglish);
    store.save();
    ApplyAll();
}
