/*
 * Runs the settings panel in a simulated scene and checks what the player sees, what the tuner
 * receives and what ends up in the store. SettingsRun loads the fixture and finds its parts; a
 * test can then plant stored values or clear references before start() gives one shared input type
 * to the tuner and then to the settings. Keys and touches go through the simulated input system,
 * and results are read after the frames that handle them. A second launch is a second SettingsRun
 * on the same TempDir file. The last tests use PlayerPrefsSaver without a panel, with a SimWorld
 * supplying the store.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/cursor.h"
#include "platform/app/input_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/sim/sim_world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "player/trevik/old_settings_input_handler.h"
#include "player/trevik/player_prefs_saver.h"
#include "player/trevik/settings.h"
#include "player/trevik/trevik_bootstrap.h"

namespace {

using kz::Vector2;
using Trevik::InputType;

constexpr const char* kFixture = "tests/player/fixtures/trevik_settings.json";
// The keys are written out in full rather than built with GetKey, so a change in how the saver
// names its entries fails here. Each has the saver's form of name followed by owner, as "volume"
// with owner "Owner" gives "volumeOwner". The spelling is part of the key and must match what is
// stored.
constexpr const char* kSensitivityKey = "sensivitySliderSensivitySetup";
constexpr const char* kHorizontalKey = "cameraSpeedSmoothHorizontalSliderSensivitySetup";
constexpr const char* kVerticalKey = "cameraSpeedSmoothVerticalSliderSensivitySetup";
constexpr const char* kInputTypeKey = "currentInputTypeInputTypeSetup";

// One run of the fixture scene: the settings panel from its template and the
// player's tuner, started as the bootstrap starts them.
class SettingsRun {
public:
    // Called without a store, the run starts with an empty one. Failures are recorded with EXPECT
    // because gtest's ASSERT macros return from the function, which a constructor does not allow.
    explicit SettingsRun(std::unique_ptr<kz::Store> store = nullptr) : sim_(options(std::move(store))) {
        EXPECT_TRUE(sim_.loadScene(kFixture)) << sim_.errors();
        sim_.step();
        settings = component<Trevik::Settings>("Canvas/Settings");
        settingsTuner = component<Trevik::SettingsInputTuner>("Canvas/Settings");
        tuner = component<Trevik::PlayerInputTuner>("Player");
        sensitivity = component<kz::Slider>("Canvas/Settings/Panel/Card/Sensitivity/Slider");
        horizontal = component<kz::Slider>("Canvas/Settings/Panel/Card/SmoothHorizontal/Slider");
        vertical = component<kz::Slider>("Canvas/Settings/Panel/Card/SmoothVertical/Slider");
        dropdown = component<kz::Dropdown>("Canvas/Settings/Panel/Card/InputType/Dropdown");
        panel = sim_.find("Canvas/Settings/Panel");
        openButton = sim_.find("Canvas/Settings/SettingsButton");
    }

    // Both sides get the same property object, so a change made through the dropdown reaches the
    // tuner as well as the settings. Stored values are read in the course of this call, so
    // anything planted in the store and any changed reference must be in place before it.
    void start(InputType initial) {
        type = std::make_shared<Trevik::InputTypeProperty>(initial);
        tuner->Initialize(type);
        settings->Initialize(tuner, settingsTuner, type);
        sim_.step();
    }
    bool locked() const { return tuner->proxy().isLockInput(); }
    // The first frame sees the key down and the second sees it released, so the next call with the
    // same key counts as a new press.
    void pressKey(kz::KeyCode key) {
        input().keyDown(key);
        sim_.step();
        input().keyUp(key);
        sim_.step();
    }
    // The finger goes down and up at the centre of the object's rectangle on screen, in separate
    // frames. The object is not called directly, so its place in the layout is tested too.
    void tap(const kz::GameObject& target) {
        const Vector2 at = kz::RectTransform::placementOf(target).screenRect().center();
        input().touchDown(0, at);
        sim_.step();
        input().touchUp(0, at);
        sim_.step();
    }
    kz::Store& store() { return sim_.store(); }
    kz::SimWorld& sim() { return sim_; }

    Trevik::Settings* settings = nullptr;
    Trevik::SettingsInputTuner* settingsTuner = nullptr;
    Trevik::PlayerInputTuner* tuner = nullptr;
    kz::Slider* sensitivity = nullptr;
    kz::Slider* horizontal = nullptr;
    kz::Slider* vertical = nullptr;
    kz::Dropdown* dropdown = nullptr;
    kz::GameObject* panel = nullptr;
    kz::GameObject* openButton = nullptr;
    std::shared_ptr<Trevik::InputTypeProperty> type;

private:
    // Static because it runs in the constructor's initialiser list, before sim_ exists. It takes
    // over the store and passes it on to the world.
    static kz::SimWorld::Options options(std::unique_ptr<kz::Store> store) {
        kz::SimWorld::Options o;
        o.store = std::move(store);
        return o;
    }
    kz::InputSystem& input() { return sim_.world().service<kz::InputSystem>(); }
    // A missing object records both failures, since there is then no component either, and the
    // result is null.
    template <class T>
    T* component(std::string_view path) {
        kz::GameObject* go = sim_.find(path);
        EXPECT_TRUE(go) << "no object at " << path;
        T* found = go ? go->getComponent<T>() : nullptr;
        EXPECT_TRUE(found) << "no component at " << path;
        return found;
    }

    // Declared last and so destroyed first: the world goes down while this object still holds the
    // shared input type.
    kz::SimWorld sim_;
};

// A data directory of its own, removed afterwards.
class TempDir {
public:
    // The process id keeps test processes running side by side out of each other's files. The
    // removal clears whatever an earlier process with the same id left behind. The directory is
    // not created here; only its path is formed.
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    // A copy would remove the same directory a second time, perhaps while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path store() const { return path_ / "progress.db"; }

private:
    std::filesystem::path path_;
};

// Counts log entries, not occurrences: an entry that holds the text twice adds one.
int countLines(const kz::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const kz::LogEntry& e : log.entries())
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

// Loading and saving the sliders

TEST(TrevikSettings, FirstLaunchShowsTheTunerValuesAndStoresNothing) {
    SettingsRun run;
    run.start(InputType::Mobile);
    EXPECT_FLOAT_EQ(run.sensitivity->value(), 1.0f);
    EXPECT_FLOAT_EQ(run.horizontal->value(), 15.0f);
    EXPECT_FLOAT_EQ(run.vertical->value(), 15.0f);
    EXPECT_FLOAT_EQ(run.sensitivity->maxValue(), 20.0f);
    EXPECT_FLOAT_EQ(run.horizontal->maxValue(), 30.0f);
    EXPECT_FLOAT_EQ(run.vertical->maxValue(), 30.0f);
    // The next lines index both options, so the test stops here if one is absent. An option's
    // index equals the number of its input type, which is why other tests pick KeyboardMouse with
    // setValue(1).
    ASSERT_EQ(run.dropdown->options.size(), 2u);
    EXPECT_EQ(run.dropdown->options[0].text, "Mobile");
    EXPECT_EQ(run.dropdown->options[1].text, "KeyboardMouse");
    EXPECT_EQ(run.dropdown->value(), 0);
    // Filling the sliders from the tuner must not count as a change by the player, or the defaults
    // would be saved at the first launch.
    EXPECT_TRUE(run.store().keys().empty());

    run.horizontal->setValue(20.0f);
    EXPECT_FLOAT_EQ(run.tuner->SensitiveData.RotateSpeedSmoothHorizontal, 20.0f);
    // Any one slider writes all three.
    EXPECT_FLOAT_EQ(run.store().getFloat(kSensitivityKey, -1.0f), 1.0f);
    // The fallback of -1 differs from the expected values, so a key that was not written fails the
    // check.
    EXPECT_FLOAT_EQ(run.store().getFloat(kHorizontalKey, -1.0f), 20.0f);
    EXPECT_FLOAT_EQ(run.store().getFloat(kVerticalKey, -1.0f), 15.0f);
}

TEST(TrevikSettings, ASliderMoveIsOnDiskAtOnceAndTheNextLaunchRestoresIt) {
    // Declared before the runs so that it outlives them; the directory is removed after their
    // stores are closed.
    TempDir dir("kuzdra_trevik_settings");
    {
        // The inner block ends the first launch before the second one opens the same file.
        SettingsRun run(kz::Store::openFile(dir.store()));
        run.start(InputType::Mobile);
        run.sensitivity->setValue(7.5f);
        run.vertical->setValue(3.0f);
        EXPECT_FLOAT_EQ(run.tuner->SensitiveData.Sensitivity, 7.5f);
        // Read from the file while the game still runs, before its frame ends.
        const std::unique_ptr<kz::Store> reader = kz::Store::openFile(dir.store());
        EXPECT_FLOAT_EQ(reader->getFloat(kSensitivityKey, -1.0f), 7.5f);
        EXPECT_FLOAT_EQ(reader->getFloat(kHorizontalKey, -1.0f), 15.0f);
        EXPECT_FLOAT_EQ(reader->getFloat(kVerticalKey, -1.0f), 3.0f);
    }
    // A new world brings the tuner back to its defaults of 1 and 15, so the 7.5 and 3 below must
    // come from the file.
    SettingsRun again(kz::Store::openFile(dir.store()));
    again.start(InputType::Mobile);
    EXPECT_FLOAT_EQ(again.sensitivity->value(), 7.5f);
    EXPECT_FLOAT_EQ(again.vertical->value(), 3.0f);
    const Trevik::SensitiveData& data = again.tuner->SensitiveData;
    EXPECT_FLOAT_EQ(data.Sensitivity, 7.5f);
    EXPECT_FLOAT_EQ(data.RotateSpeedSmoothHorizontal, 15.0f);
    EXPECT_FLOAT_EQ(data.RotateSpeedSmoothVertical, 3.0f);
}

TEST(TrevikSettings, LoadingSetsTheSlidersWithoutRaisingTheirEvents) {
    SettingsRun run;
    run.store().setFloat(kSensitivityKey, 4.0f);
    int raised = 0;
    // Added before start() so that an event raised during loading would be counted.
    run.sensitivity->onValueChanged.AddListener([&raised](float) { ++raised; });
    run.start(InputType::Mobile);
    EXPECT_FLOAT_EQ(run.sensitivity->value(), 4.0f);
    EXPECT_FLOAT_EQ(run.tuner->SensitiveData.Sensitivity, 4.0f);
    EXPECT_EQ(raised, 0);
    // Nothing written back: the two values never stored stay absent.
    EXPECT_FALSE(run.store().hasKey(kHorizontalKey));
    EXPECT_FALSE(run.store().hasKey(kVerticalKey));
}

TEST(TrevikSettings, AStoredValueOfAnotherTypeLeavesTheSliderAsItIs) {
    SettingsRun run;
    run.store().setString(kSensitivityKey, "fast");
    // A whole number is not converted: the slider stays at 15 instead of going to 9. The vertical
    // value has the right type and still loads as 5, so one bad entry does not stop the others.
    run.store().setInt(kHorizontalKey, 9);
    run.store().setFloat(kVerticalKey, 5.0f);
    // Captures from before start(), since the messages about the two bad entries come while they
    // are loaded.
    kz::LogCapture log;
    run.start(InputType::Mobile);
    EXPECT_FLOAT_EQ(run.sensitivity->value(), 1.0f);
    EXPECT_FLOAT_EQ(run.horizontal->value(), 15.0f);
    EXPECT_FLOAT_EQ(run.vertical->value(), 5.0f);
    EXPECT_FLOAT_EQ(run.tuner->SensitiveData.Sensitivity, 1.0f);
    EXPECT_EQ(countLines(log, kSensitivityKey), 1);
    EXPECT_EQ(countLines(log, kHorizontalKey), 1);
    // The stored entries are not overwritten until a slider moves.
    EXPECT_EQ(run.store().getString(kSensitivityKey), "fast");
}

// Opening and closing

TEST(TrevikSettings, TabOpensAndClosesThePanelLockingThePlayerAndFreeingThePointer) {
    SettingsRun run;
    run.start(InputType::KeyboardMouse);
    EXPECT_FALSE(run.openButton->activeSelf());
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::Locked);
    // Tab toggles the panel, so the checks below hold only if it starts closed.
    ASSERT_FALSE(run.panel->activeSelf());

    run.pressKey(kz::KeyCode::Tab);
    EXPECT_TRUE(run.panel->activeSelf());
    EXPECT_TRUE(run.locked());
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::None);
    EXPECT_TRUE(kz::Cursor::visible());

    run.pressKey(kz::KeyCode::Tab);
    EXPECT_FALSE(run.panel->activeSelf());
    EXPECT_FALSE(run.locked());
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::Locked);
    EXPECT_FALSE(kz::Cursor::visible());

    // The panel's own close button does the same as the key.
    run.pressKey(kz::KeyCode::Tab);
    ASSERT_TRUE(run.panel->activeSelf());
    // Calls the method directly; the phone test taps the button itself and so covers its link in
    // the scene.
    run.settings->CloseSettings();
    EXPECT_FALSE(run.panel->activeSelf());
    EXPECT_FALSE(run.locked());
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::Locked);
}

TEST(TrevikSettings, OnAPhoneTheButtonOpensThePanelAndItsCloseButtonClosesIt) {
    SettingsRun run;
    run.start(InputType::Mobile);
    // The tap below needs the button to be on screen.
    ASSERT_TRUE(run.openButton->activeSelf());

    run.tap(*run.openButton);
    EXPECT_TRUE(run.panel->activeSelf());
    EXPECT_TRUE(run.locked());
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::None);

    run.tap(*run.sim().find("Canvas/Settings/Panel/Card/Close"));
    EXPECT_FALSE(run.panel->activeSelf());
    EXPECT_FALSE(run.locked());
}

// The input type

TEST(TrevikSettings, ChoosingKeyboardMouseHandsTheSettingsToTab) {
    SettingsRun run;
    run.start(InputType::Mobile);
    run.tap(*run.openButton);
    ASSERT_TRUE(run.panel->activeSelf());
    // Unlike loading, this raises the dropdown's event. The event sets the shared type, and both
    // the tuner and the settings answer to it: the first takes up the new input, the second hides
    // the button.
    run.dropdown->setValue(1);
    EXPECT_EQ(run.type->value(), InputType::KeyboardMouse);
    EXPECT_FALSE(run.openButton->activeSelf());
    // The player's side locks the pointer for the new type, but the panel is
    // still open, so the settings free it again.
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::None);
    EXPECT_TRUE(run.locked());
    // The panel was opened by the button and is closed by the key, so both ways must work on the
    // same open state.
    run.pressKey(kz::KeyCode::Tab);
    EXPECT_FALSE(run.panel->activeSelf());
    EXPECT_FALSE(run.locked());
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::Locked);

    // Back to the phone's button: Tab no longer reaches the panel.
    run.dropdown->setValue(0);
    EXPECT_TRUE(run.openButton->activeSelf());
    run.pressKey(kz::KeyCode::Tab);
    EXPECT_FALSE(run.panel->activeSelf());
    run.tap(*run.openButton);
    EXPECT_TRUE(run.panel->activeSelf());
}

TEST(TrevikSettings, TheInputTypeIsStoredOnlyWhenTheSceneAsks) {
    for (const bool save : {true, false}) {
        // Made anew in each pass, so the pass without saving does not find the entry written by
        // the pass with it.
        TempDir dir("kuzdra_trevik_input_type");
        {
            SettingsRun run(kz::Store::openFile(dir.store()));
            // Set before start(), which is when the stored type is read.
            run.settings->inputTypeSetup.isSaveInputType = save;
            run.start(InputType::Mobile);
            run.dropdown->setValue(1);
            EXPECT_EQ(run.store().hasKey(kInputTypeKey), save);
        }
        SettingsRun again(kz::Store::openFile(dir.store()));
        again.settings->inputTypeSetup.isSaveInputType = save;
        // Starts as Mobile again, so KeyboardMouse can only come from the store. With saving on,
        // the dropdown shows 1 and the button is hidden; with it off, the dropdown shows 0 and the
        // button stays.
        again.start(InputType::Mobile);
        const InputType expected = save ? InputType::KeyboardMouse : InputType::Mobile;
        EXPECT_EQ(again.type->value(), expected) << "saving " << save;
        EXPECT_EQ(again.dropdown->value(), static_cast<int>(expected)) << "saving " << save;
        EXPECT_EQ(again.openButton->activeSelf(), !save) << "saving " << save;
    }
}

TEST(TrevikSettings, AStoredInputTypeThatIsNoTypeIsIgnored) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*put)(kz::Store&);
    };
    // The valid numbers are 0 and 1. The first two cases fall outside them; the third holds a
    // valid number in the wrong stored type.
    const Case cases[] = {
        {"out of range", [](kz::Store& s) { s.setInt(kInputTypeKey, 7); }},
        {"negative", [](kz::Store& s) { s.setInt(kInputTypeKey, -1); }},
        {"a float", [](kz::Store& s) { s.setFloat(kInputTypeKey, 1.0f); }},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps one bad entry from reaching the next.
        SettingsRun run;
        c.put(run.store());
        kz::LogCapture log;
        run.start(InputType::Mobile);
        EXPECT_EQ(run.type->value(), InputType::Mobile) << c.what;
        // The phone keeps its way into the settings.
        EXPECT_TRUE(run.openButton->activeSelf()) << c.what;
        EXPECT_EQ(run.dropdown->value(), 0) << c.what;
        EXPECT_EQ(countLines(log, kInputTypeKey), 1) << c.what;
    }
}

// Scene faults

TEST(TrevikSettings, UnsetPanelReferencesAreSkippedWithOneWarningEach) {
    SettingsRun run;
    Trevik::Settings& s = *run.settings;
    // Clears the settings' references and leaves the objects in the scene, so run.panel and the
    // other pointers still work for the checks.
    s.sensivitySetup.sensivitySlider = nullptr;
    s.inputTypeSetup.inputTypeDropdown = nullptr;
    s.settingsField = nullptr;
    // Shows that the sliders still set are loaded although their neighbour is missing.
    run.store().setFloat(kHorizontalKey, 6.0f);
    kz::LogCapture log;
    run.start(InputType::KeyboardMouse);
    EXPECT_FLOAT_EQ(run.tuner->SensitiveData.RotateSpeedSmoothHorizontal, 6.0f);
    EXPECT_FLOAT_EQ(run.tuner->SensitiveData.Sensitivity, 1.0f);
    // The first press opens and the second closes. Without a panel to show, the player must still
    // not be left locked.
    run.pressKey(kz::KeyCode::Tab);
    run.pressKey(kz::KeyCode::Tab);
    EXPECT_FALSE(run.locked());
    EXPECT_FALSE(run.panel->activeSelf());
    run.horizontal->setValue(8.0f);
    // Saving writes the sliders that are set and leaves out the missing one, rather than storing
    // some default for it.
    EXPECT_FALSE(run.store().hasKey(kSensitivityKey));
    EXPECT_FLOAT_EQ(run.store().getFloat(kHorizontalKey), 8.0f);
    // Two key presses and a save have followed the loading, yet each missing reference has been
    // reported once, not on each use.
    EXPECT_EQ(countLines(log, "sensivitySetup.sensivitySlider not set"), 1);
    EXPECT_EQ(countLines(log, "inputTypeDropdown"), 1);
    EXPECT_EQ(countLines(log, "settingsField"), 1);
}

TEST(TrevikSettings, TheBootstrapStartsTheSettingsLast) {
    // start() is left out here because the bootstrap does the initialising.
    SettingsRun run;
    kz::GameObject& boot = run.sim().world().createObject("Boot");
    auto* bootstrap = boot.addComponent<Trevik::TrevikBootstrap>();
    std::string error;
    bootstrap->inputConfigData = kz::DataAsset<Trevik::InputConfig>::get("input_config", error);
    ASSERT_TRUE(bootstrap->inputConfigData) << error;
    // The references are filled in before the step, in which the bootstrap starts and hands them
    // their input type.
    bootstrap->playerInputTuner = run.tuner;
    bootstrap->settingsInputTuner = run.settingsTuner;
    bootstrap->settings = run.settings;
    run.sim().step();
    ASSERT_TRUE(bootstrap->currentInputType());
    EXPECT_EQ(run.dropdown->options.size(), 2u);
    // Does not fix which type the bootstrap picks, only that the dropdown shows the same one.
    EXPECT_EQ(run.dropdown->value(), static_cast<int>(bootstrap->currentInputType()->value()));
    // Moves to KeyboardMouse whatever the first type was, because Tab opens the panel for that
    // type alone.
    run.dropdown->setValue(1);
    run.pressKey(kz::KeyCode::Tab);
    EXPECT_TRUE(run.locked());
}

// The saver

struct Pair {
    int a = 0;
    std::string b;
    bool operator==(const Pair&) const = default;
};
// Lists the fields by name so that the saver can write a Pair and read it back.
KZ_FIELDS(Pair, a, b)

TEST(PlayerPrefsSaver, EachTypeReadsBackAsItWasSaved) {
    // The saver is not handed a store; what it saves turns up in the store of this world, which
    // must therefore exist first.
    kz::SimWorld sim{kz::SimWorld::Options{}};
    Trevik::PlayerPrefsSaver saver("Owner");
    EXPECT_EQ(saver.GetKey("volume"), "volumeOwner");
    saver.Save("i", 42).Save("f", 2.5f).Save("s", std::string("kuzdra")).Save("b", true);
    saver.Save("v", Vector2(0.1f, -3.0f)).Save("p", Pair{7, "x"});
    kz::Store& store = sim.store();
    EXPECT_EQ(store.getInt("iOwner"), 42);
    EXPECT_FLOAT_EQ(store.getFloat("fOwner"), 2.5f);
    // A bool is kept as the integer 1, and the vector below as text with a colon between x and y.
    EXPECT_EQ(store.getInt("bOwner"), 1);
    EXPECT_EQ(store.getString("vOwner"), "0.1:-3");

    // The starting values differ from the saved ones, so a callback that does not run shows up
    // below.
    int i = 0;
    float f = 0.0f;
    std::string s;
    bool b = false;
    Vector2 v;
    Pair p;
    // The type is named in each call because it cannot be deduced from a lambda. It must match the
    // type saved, as the stored form depends on it.
    saver.Load<int>("i", [&](int x) { i = x; })
        .Load<float>("f", [&](float x) { f = x; })
        .Load<std::string>("s", [&](const std::string& x) { s = x; })
        .Load<bool>("b", [&](bool x) { b = x; })
        .Load<Vector2>("v", [&](Vector2 x) { v = x; })
        .Load<Pair>("p", [&](const Pair& x) { p = x; });
    EXPECT_EQ(i, 42);
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_EQ(s, "kuzdra");
    EXPECT_TRUE(b);
    EXPECT_EQ(v, Vector2(0.1f, -3.0f));
    EXPECT_EQ(p, (Pair{7, "x"}));
}

TEST(PlayerPrefsSaver, AnAbsentOrUnreadableEntryCallsNothing) {
    kz::SimWorld sim{kz::SimWorld::Options{}};
    Trevik::PlayerPrefsSaver saver("Owner");
    // The first half is a good number, but a vector with one readable part is still rejected as a
    // whole.
    sim.store().setString("vOwner", "1:two");
    sim.store().setString("pOwner", "{\"a\": \"seven\"}");
    // A bool is stored as an integer, so a float of 1 is the wrong type and not true.
    sim.store().setFloat("bOwner", 1.0f);
    int calls = 0;
    kz::LogCapture log;
    saver.Load<int>("absent", [&](int) { ++calls; })
        .Load<Vector2>("v", [&](Vector2) { ++calls; })
        .Load<Pair>("p", [&](const Pair&) { ++calls; })
        .Load<bool>("b", [&](bool) { ++calls; });
    EXPECT_EQ(calls, 0);
    // Four loads give three warnings: an absent key is normal and stays silent, while an
    // unreadable one is reported.
    EXPECT_EQ(log.count(kz::LogLevel::Warning), 3u);
}

}  // namespace
