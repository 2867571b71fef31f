/*
 * Runs small fixture scenes in a simulated world to check which language the labels come out in,
 * how a language change reaches the store and the labels, and what outlives a scene load or a
 * restart. The usual path is to pin LANGUAGE with SystemLanguage, build a world with labels, write
 * a stored choice if the case has one, and only then call open, because the language is settled as
 * the scene comes up. The TextTables tests leave the fixtures aside and hold the game's own tables
 * against each other and against the texts in the shell scenes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/text_table.h"
#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/store/store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "shell/localization.h"
#include "shell/rich_text_localization.h"
#include "shell/text_localization.h"
#include "shell_test.h"

namespace {

using kz::TextTable;
using shell_test::call;
using shell_test::text;

// The warning up to its opening bracket. A test appends the key and the closing bracket, so the
// key only_en gives a message that ends in "Key: <only_en>".
constexpr const char* kMiss = "[ Localization ] Table or key not found ! Key: <";

// Sets the system language for a test and puts the environment back afterwards.
class SystemLanguage {
public:
    explicit SystemLanguage(const char* locale) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive a change of the variable.
        if (const char* old = std::getenv("LANGUAGE")) old_ = old;
        setenv("LANGUAGE", locale, 1);
    }
    ~SystemLanguage() {
        if (old_)
            setenv("LANGUAGE", old_->c_str(), 1);
        else
            unsetenv("LANGUAGE");
    }

private:
    // Has no value when LANGUAGE was not set at all; the destructor then removes the variable
    // instead of writing one. The environment belongs to the whole process, so a pin left behind
    // would change the language of later tests.
    std::optional<std::string> old_;
};

// Returns a world with no scene loaded yet, which leaves a test room to write to the store before
// open. A store passed in changes owner: unique_ptr cannot be copied, hence the moves down to the
// world's constructor.
kz::SimWorld labels(std::unique_ptr<kz::Store> store = nullptr) {
    kz::SimWorld::Options options;
    options.assetsRoot = std::string(shell_test::kFixtures) + "assets";
    options.store = std::move(store);
    return kz::SimWorld(std::move(options));
}

// Opens the labels scene with the store as the test left it.
void open(kz::SimWorld& w, const char* scene = "labels") {
    EXPECT_TRUE(w.loadScene(scene)) << w.errors();
    // Gives the new scene its first frame before a test looks at the labels.
    w.step();
}

TEST(Localization, WithoutAChoiceTheSystemLanguageDecides) {
    struct Case {
        const char* locale;
        const char* greeting;
    };
    // Only the language part counts: ru matches with or without a region and encoding. A language
    // without a table, such as de_DE, and the plain C locale both end in English.
    for (const Case c : {Case{"ru_RU.UTF-8", "Привет"}, Case{"ru", "Привет"}, Case{"en_GB", "Hello"},
                         Case{"de_DE.UTF-8", "Hello"}, Case{"C", "Hello"}}) {
        SystemLanguage system(c.locale);
        kz::SimWorld w = labels();
        open(w);
        EXPECT_EQ(text(w, "Greeting"), c.greeting) << c.locale;
    }
}

TEST(Localization, AStoredChoiceWinsOverTheSystem) {
    // The system stays Russian for all cases, so a stored value that was passed over would show up
    // as the Russian greeting. Klingon therefore proves that an unknown stored choice gives
    // English and does not fall back to the system.
    SystemLanguage system("ru_RU.UTF-8");
    struct Case {
        const char* stored;
        const char* greeting;
    };
    for (const Case c :
         {Case{"English", "Hello"}, Case{"Russian", "Привет"}, Case{"Klingon", "Hello"}, Case{"", "Hello"}}) {
        kz::SimWorld w = labels();
        w.store().setString("Language", c.stored);
        open(w);
        EXPECT_EQ(text(w, "Greeting"), c.greeting) << c.stored;
    }
}

TEST(Localization, AKeyMissingInTheTableShowsAnEmptyLabelAndNamesTheKey) {
    SystemLanguage system("ru");
    kz::SimWorld w = labels();
    // Capturing has to begin before open, since the label is filled, and the warning logged, while
    // the scene comes up.
    kz::LogCapture log;
    open(w);
    EXPECT_EQ(text(w, "OnlyEn"), "");
    bool found = false;
    // Looks for one entry with the right level and the exact message; other entries may be in the
    // log as well.
    for (const kz::LogEntry& e : log.entries())
        found = found || (e.level == kz::LogLevel::Warning && e.message == std::string(kMiss) + "only_en>");
    EXPECT_TRUE(found);
}

TEST(Localization, TheFirstOfTwoEntriesWithOneKeyIsShown) {
    for (const char* locale : {"en", "ru"}) {
        SystemLanguage system(locale);
        kz::SimWorld w = labels();
        open(w);
        EXPECT_EQ(text(w, "Dup"), std::string(locale) == "en" ? "first" : "первый");
    }
}

TEST(Localization, LookupIsExactAndCaseSensitive) {
    SystemLanguage system("en");
    kz::SimWorld w = labels();
    open(w);
    // Starts after open, so only the lookups below are counted: the hit logs nothing and the two
    // misses log one warning each, which makes 2.
    kz::LogCapture log;
    EXPECT_EQ(Localization::Find("greeting"), "Hello");
    EXPECT_EQ(Localization::Find("Greeting"), "");
    EXPECT_EQ(Localization::Find("greeting "), "");
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 2u);
    // Keys keeps the order of the table and lists a repeated key twice, while Find has to be
    // content with the first.
    EXPECT_EQ(Localization::Keys(), (std::vector<std::string>{"greeting", "only_en", "dup", "dup", "title"}));
}

TEST(Localization, LocalTimeUsesRussianUnits) {
    SystemLanguage system("ru");
    kz::SimWorld w = labels();
    open(w);
    EXPECT_EQ(Localization::LocalTime("5h 3M"), "5ч 3м");
    // Just the lower-case h and the upper-case M are units, and each one is replaced, doubled or
    // not, with or without a number in front. The lone m and H stay as they are.
    EXPECT_EQ(Localization::LocalTime("12hh MM m H"), "12чч мм m H");
    call(w, "Buttons", "EnglishButton.OnButtonClick");
    EXPECT_EQ(Localization::LocalTime("5h 3M"), "5h 3M");
}

TEST(Localization, LanguageButtonsSwitchStoreAndRefillEveryLabel) {
    SystemLanguage system("en");
    kz::SimWorld w = labels();
    open(w);
    call(w, "Buttons", "RussianButton.OnButtonClick");
    EXPECT_EQ(w.store().getString("Language"), "Russian");
    // The choice is stored twice, as a name under "Language" and as a number under "lng".
    EXPECT_EQ(w.store().getInt("lng", 0), 1);
    EXPECT_EQ(text(w, "Greeting"), "Привет");
    EXPECT_EQ(text(w, "Title"), "<b>Заголовок</b>");
    EXPECT_EQ(text(w, "Hidden"), "Привет");  // Hidden labels too
    // The labels have changed by the time the handler returns; the signs for the chosen language
    // are looked at one step later.
    w.step();
    EXPECT_TRUE(w.active("RuSign"));
    EXPECT_FALSE(w.active("EnSign"));

    call(w, "Buttons", "EnglishButton.OnButtonClick");
    EXPECT_EQ(w.store().getString("Language"), "English");
    EXPECT_EQ(text(w, "Greeting"), "Hello");
    w.step();
    EXPECT_FALSE(w.active("RuSign"));
    EXPECT_TRUE(w.active("EnSign"));
}

TEST(Localization, SurvivesSceneLoadsAndRefillsTheNewScene) {
    SystemLanguage system("ru");
    kz::SimWorld w = labels();
    open(w);
    w.scenes().LoadScene("other");
    // LoadScene only asks for the change; the steps carry it out and let the labels of the new
    // scene be filled.
    w.step(2);
    EXPECT_EQ(w.scenes().activeSceneName(), "other");
    ASSERT_NE(w.find("Localization"), nullptr);
    EXPECT_EQ(text(w, "Greeting"), "Привет");
    EXPECT_EQ(text(w, "Hidden"), "Привет");
}

// The menu brings its own Localization each time it loads: one goes on serving, the newcomer goes.
TEST(Localization, ReturningToItsSceneKeepsASingleInstance) {
    SystemLanguage system("en");
    kz::SimWorld w = labels();
    open(w);
    Localization* first = Localization::Instance();
    // Covers both ways back to the scene: from another scene, and from the scene to itself.
    // Comparing the pointer with first shows that the old instance stayed and that it was the
    // newcomer that went, which the count of 1 alone would not tell.
    for (const char* scene : {"other", "labels", "labels"}) {
        w.scenes().LoadScene(scene);
        w.step(2);
    }
    EXPECT_EQ(w.world().findObjectsOfType<Localization>(true).size(), 1u);
    EXPECT_EQ(Localization::Instance(), first);
    EXPECT_EQ(text(w, "Greeting"), "Hello");
}

TEST(Localization, SettingsDropDownsAreTranslatedOnlyAfterAChoice) {
    struct Case {
        std::optional<std::string> stored;
        std::vector<std::string> stick, quality;
    };
    // With nothing stored the options keep the untranslated texts A, B and q0 to q3. Both
    // languages need an explicit choice here, English too, unlike the labels, which follow the
    // system. LANGUAGE is not pinned, as the result must not depend on it.
    const std::vector<Case> cases = {
        {std::nullopt, {"A", "B"}, {"q0", "q1", "q2", "q3"}},
        {"Russian", {"Статический", "Динамический"}, {"Оч.низкое", "Низкое", "Среднее", "Отличное"}},
        {"English", {"Static stick", "Dynamic stick"}, {"Very low", "Low", "Medium", "High"}},
    };
    auto texts = [](const kz::SimWorld& w, const char* path) {
        std::vector<std::string> out;
        for (const kz::OptionData& o : w.find(path)->getComponent<kz::Dropdown>()->options)
            out.push_back(o.text);
        return out;
    };
    for (const Case& c : cases) {
        kz::SimWorld w = labels();
        if (c.stored) w.store().setString("Language", *c.stored);
        open(w);
        EXPECT_EQ(texts(w, "Stick"), c.stick) << c.stored.value_or("none");
        EXPECT_EQ(texts(w, "Quality"), c.quality) << c.stored.value_or("none");
    }
}

TEST(Localization, ExitMenuLoadsSceneZero) {
    kz::SimWorld w = labels();
    open(w, "other");
    ASSERT_TRUE(w.loadScene("labels"));
    w.step();
    call(w, "Settings", "LocalizedDropDown.exitMenu");
    w.step();
    EXPECT_EQ(w.scenes().activeSceneIndex(), 0);
}

TEST(Localization, AfterTheEnglishButtonARestartIsEnglishWhateverTheSystem) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    // Clearing it first removes what an aborted run with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kuzdra_shell_restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner block ends the first run: its world and store are destroyed there, before the
        // second world opens the same file.
        SystemLanguage system("en");
        kz::SimWorld w = labels(kz::Store::openFile(dir / "progress.db"));
        open(w);
        call(w, "Buttons", "EnglishButton.OnButtonClick");
    }
    // A Russian system makes the check sharp, since English can now come only from the stored
    // choice.
    SystemLanguage system("ru_RU.UTF-8");
    kz::SimWorld again = labels(kz::Store::openFile(dir / "progress.db"));
    open(again);
    EXPECT_EQ(text(again, "Greeting"), "Hello");
    std::filesystem::remove_all(dir);
}

// The same on the real menu: two runs of the game on one data directory.
TEST(Localization, MenuPlaythroughKeepsEnglishAcrossARestart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kuzdra_menu_restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    SystemLanguage system("ru_RU.UTF-8");
    // The order matters: the first script makes the choice and the second finds it again, because
    // both runs get the same dataDir. It is cleared before the loop and not between the runs.
    for (const char* script :
         {"tests/sim/menu_language/1_choose_english.sim", "tests/sim/menu_language/2_restart.sim"}) {
        kz::SimOptions options;
        options.scene = "0";
        options.script = script;
        options.dataDir = dir;
        options.quiet = true;
        EXPECT_EQ(kz::runSim(options), 0) << script;
    }
    std::filesystem::remove_all(dir);
}

// The game's own tables.
std::vector<std::string> keysOf(const char* name) {
    std::string error;
    const TextTable table = TextTable::get(name, error);
    // Without this check two tables that both failed to load could pass the comparison below, as
    // two empty key lists are equal.
    EXPECT_TRUE(table) << error;
    std::vector<std::string> keys;
    for (const TextTable::Entry& e : table.entries) keys.push_back(e.key);
    return keys;
}

TEST(TextTables, BothLanguagesHoldEveryKeyOnce) {
    const std::vector<std::string> en = keysOf("en");
    const std::vector<std::string> ru = keysOf("ru");
    // A set drops repeats, so equal sizes mean that no key occurs twice; keys a, b, b would give 2
    // against 3. The last check compares sets and so ignores the order of the entries.
    EXPECT_EQ(std::set<std::string>(en.begin(), en.end()).size(), en.size());
    EXPECT_EQ(std::set<std::string>(ru.begin(), ru.end()).size(), ru.size());
    EXPECT_EQ(std::set<std::string>(en.begin(), en.end()), std::set<std::string>(ru.begin(), ru.end()));
}

// Latin, Greek or Cyrillic letters; symbols such as the heart icon are not words to translate.
bool hasLetters(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (std::isalpha(c)) return true;
            ++i;
            continue;
        }
        // The lead byte tells the length of the UTF-8 sequence. A stray continuation byte, 0x80 to
        // 0xBF, counts as length 1 and is stepped over, so the loop always moves on.
        const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // Strips the length bits from the lead byte: the mask is 0x1F, 0x0F or 0x07 for two, three
        // or four bytes. For "П", bytes D0 9F, this leaves 0x10, and the loop makes 0x10 << 6 |
        // 0x1F = 0x41F, which is in the Cyrillic range.
        char32_t code = length == 1 ? c : c & (0x7F >> length);
        // The check against the size keeps a sequence cut off at the end of the string from being
        // read past it.
        for (int k = 1; k < length && i + k < s.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if ((code >= 0xC0 && code <= 0x24F) || (code >= 0x370 && code <= 0x52F)) return true;
        i += static_cast<size_t>(length);
    }
    return false;
}

// Every text a player reads comes from a key both tables hold; labels the code fills show only numbers.
TEST(TextTables, EveryVisibleTextOfTheShellScenesHasAKeyInBothTables) {
    std::string error;
    const TextTable en = TextTable::get("en", error);
    const TextTable ru = TextTable::get("ru", error);
    for (const char* scene : {"menu", "new_series", "series", "pie_survival", "friend_hunt", "shop"}) {
        kz::SimWorld w = shell_test::scene(scene);
        ASSERT_TRUE(w.ok()) << w.errors();
        for (kz::GameObject* go : w.world().allObjects()) {
            const kz::TextGraphic* label = go->getComponent<kz::TextGraphic>();
            if (!label) continue;
            const std::string path = kz::World::pathOf(*go);
            const KeyedLabel* keyed = go->getComponent<KeyedLabel>();
            // A label without a key passes as long as it has no letters, so a counter showing "0"
            // is fine and a word is reported with its scene and path.
            if (!keyed) {
                EXPECT_FALSE(hasLetters(label->text))
                    << scene << ": " << path << " \"" << label->text << "\" has no key";
                continue;
            }
            EXPECT_TRUE(en.find(keyed->Key())) << scene << ": " << path << " key " << keyed->Key();
            EXPECT_TRUE(ru.find(keyed->Key())) << scene << ": " << path << " key " << keyed->Key();
        }
    }
}

}  // namespace
