/*
 * Checks how player input is routed from touch controls or from keyboard, mouse and gamepad to a
 * single interface the player reads. A config and the platform choose the source, a shared
 * property announces changes, and the tuner answers by pointing its proxy at the matching handler
 * and showing or hiding the overlay. The proxy can also be locked, which makes its reads neutral
 * while the handlers keep working underneath. Further tests cover scene and config loading, the
 * limits on sensitivity values, the settings action and a flag helper. Initialisation must come
 * before reads, since the proxy has no handler until then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/cursor.h"
#include "platform/assets/asset_check.h"
#include "platform/assets/scene_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "player/trevik/enum_utils.h"
#include "player/trevik/input_config.h"
#include "player/trevik/mobile_player_input_handler.h"
#include "player/trevik/old_player_input_handler.h"
#include "player/trevik/player_input_tuner.h"
#include "player/trevik/proxy_player_input_handler.h"
#include "player/trevik/settings_input_actions.h"
#include "player/trevik/trevik_bootstrap.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/env_var.h"

namespace {

using kz::Vector2;
using Trevik::InputType;

using kz::test::EnvVar;

// A first-person overlay: a fixed 200 x 200 stick, a jump button, a run field
// and a touch field under the mobile handler's object, and a tuner that a
// bootstrap starts from a config.
class TrevikInput : public kz::test::UiTest {
protected:
    // Wires the overlay and the tuner but doesn't initialise the tuner; start() or a bootstrap in
    // the test does that, so each test picks its own first source.
    TrevikInput() {
        kz::GameObject& root = canvas();
        overlay = &rect(root, "Overlay", {0.0f, 0.0f}, {1280.0f, 720.0f}, false);
        kz::GameObject& area = rect(*overlay, "StickArea", {-320.0f, 0.0f}, {640.0f, 720.0f});
        base = &rect(area, "Base", {-100.0f, -150.0f}, {200.0f, 200.0f});
        kz::GameObject& knob = rect(*base, "Knob", {0.0f, 0.0f}, {60.0f, 60.0f});
        stick = area.addComponent<Trevik::Joystick>();
        stick->joystick = base->getComponent<kz::Image>();
        stick->handle = knob.getComponent<kz::Image>();
        // A fixed base keeps its centre, so a press 50 pixels from it reads as 50 / 100 = 0.5.
        stick->fixedJoystick = true;
        kz::GameObject& jump = rect(*overlay, "Jump", {500.0f, -200.0f}, {100.0f, 100.0f});
        jumpButton = jump.addComponent<kz::Button>();
        kz::GameObject& run = rect(*overlay, "Run", {500.0f, 200.0f}, {100.0f, 100.0f});
        runField = run.addComponent<Trevik::RunField>();
        kz::GameObject& look = rect(*overlay, "Look", {320.0f, 0.0f}, {200.0f, 200.0f});
        touchField = look.addComponent<Trevik::TouchField>();

        // The handler sits on the overlay that holds the controls, so hiding that one object hides
        // them all.
        mobile = overlay->addComponent<Trevik::MobilePlayerInputHandler>();
        mobile->_joystick = stick;
        mobile->_jumpButton = jumpButton;
        mobile->_runField = runField;
        mobile->_touchField = touchField;
        playerObject = &world().createObject("Player");
        tuner = playerObject->addComponent<Trevik::PlayerInputTuner>();
        tuner->_mobilePlayerInputHandler = mobile;
    }
    // Starts the input as the bootstrap does, from a config of these values.
    void start(InputType initial, bool adaptation, bool withMobile = true) {
        // The reference must go before Initialize runs, because that is when the tuner picks its
        // first handler.
        if (!withMobile) tuner->_mobilePlayerInputHandler = nullptr;
        config.initialInputType = initial;
        config.adaptationInput = adaptation;
        // The fixture and the tuner share this property; a test switches the source later just by
        // calling type->set().
        type = std::make_shared<Trevik::InputTypeProperty>(config.GetCurrentInputType());
        tuner->Initialize(type);
        // Subscribed on the side the player reads, so the counter shows the jumps that get through
        // and not those a handler merely hears.
        tuner->CurrentPlayerInputHandler().OnJumpAction().add([this] { ++jumps; });
        step();
    }
    Trevik::IPlayerInput& player() { return tuner->CurrentPlayerInputHandler(); }
    kz::InputSystem& keys() { return world().service<kz::InputSystem>(); }
    Vector2 stickCentre() { return centerOf(*base); }
    // Counts the keyboard handlers on the player, which shows whether repeated switching adds more
    // than one.
    int oldHandlers() const {
        int n = 0;
        for (const auto& c : playerObject->components())
            if (dynamic_cast<Trevik::OldPlayerInputHandler*>(c.get())) ++n;
        return n;
    }

    kz::GameObject* overlay = nullptr;
    kz::GameObject* base = nullptr;
    kz::GameObject* playerObject = nullptr;
    Trevik::Joystick* stick = nullptr;
    kz::Button* jumpButton = nullptr;
    Trevik::RunField* runField = nullptr;
    Trevik::TouchField* touchField = nullptr;
    Trevik::MobilePlayerInputHandler* mobile = nullptr;
    Trevik::PlayerInputTuner* tuner = nullptr;
    Trevik::InputConfig config;
    std::shared_ptr<Trevik::InputTypeProperty> type;
    int jumps = 0;
};

// Adaptation

TEST_F(TrevikInput, AdaptationPicksTheSourceByThePlatform) {
    struct Case {
        const char* mobileEnv;
        // The remaining fields are what must follow from the platform: the source, the pointer
        // lock and whether the overlay is visible.
        InputType expected;
        kz::CursorLockMode cursor;
        bool overlayShown;
    };
    const Case cases[] = {
        {nullptr, InputType::KeyboardMouse, kz::CursorLockMode::Locked, false},
        {"1", InputType::Mobile, kz::CursorLockMode::None, true},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so each row runs under its own platform setting.
        EnvVar env("KZ_MOBILE", c.mobileEnv);
        Trevik::InputConfig adapting;
        // Set to Mobile on purpose: in the desktop row the answer is KeyboardMouse, so adaptation
        // must override this choice.
        adapting.initialInputType = InputType::Mobile;
        adapting.adaptationInput = true;
        EXPECT_EQ(adapting.GetCurrentInputType(), c.expected);
        // Without adaptation the config's own choice holds on any platform.
        adapting.adaptationInput = false;
        adapting.initialInputType = InputType::KeyboardMouse;
        EXPECT_EQ(adapting.GetCurrentInputType(), InputType::KeyboardMouse);
    }
    // The same two platforms again, now through a bootstrap and the config from the asset folder,
    // to see the decision arrive at the cursor, the overlay and the proxy.
    for (const Case& c : cases) {
        EnvVar env("KZ_MOBILE", c.mobileEnv);
        kz::GameObject& boot = world().createObject("Boot");
        auto* bootstrap = boot.addComponent<Trevik::TrevikBootstrap>();
        std::string error;
        bootstrap->inputConfigData = kz::DataAsset<Trevik::InputConfig>::get("input_config", error);
        ASSERT_TRUE(bootstrap->inputConfigData) << error;
        // Set before the step, because the bootstrap does its work in its first frame.
        bootstrap->playerInputTuner = tuner;
        step();
        ASSERT_TRUE(bootstrap->currentInputType());
        EXPECT_EQ(bootstrap->currentInputType()->value(), c.expected);
        EXPECT_EQ(kz::Cursor::lockState(), c.cursor);
        EXPECT_EQ(overlay->activeSelf(), c.overlayShown);
        const bool readsMobile = tuner->proxy().playerInputHandler() == mobile;
        EXPECT_EQ(readsMobile, c.expected == InputType::Mobile);
        // The bootstrap is removed and a frame run before the next pass, so two of them never
        // drive the tuner together. The tuner itself stays and is initialised a second time.
        world().destroy(boot);
        step();
    }
}

TEST_F(TrevikInput, SwitchingBackAndForthReusesBothHandlers) {
    start(InputType::Mobile, false);
    EXPECT_EQ(tuner->proxy().playerInputHandler(), mobile);
    // The keyboard handler isn't made in advance; it appears with the first switch that needs it.
    EXPECT_EQ(oldHandlers(), 0);
    // No frame is stepped after any switch in this test, so the handler and the overlay must
    // change within set() itself.
    type->set(InputType::KeyboardMouse);
    auto* keyboard = tuner->proxy().playerInputHandler();
    EXPECT_NE(keyboard, mobile);
    EXPECT_FALSE(overlay->activeSelf());
    type->set(InputType::Mobile);
    EXPECT_EQ(tuner->proxy().playerInputHandler(), mobile);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::None);
    type->set(InputType::KeyboardMouse);
    // Comparing the pointer shows the first keyboard handler is taken up again, and the count
    // below shows no spare was added.
    EXPECT_EQ(tuner->proxy().playerInputHandler(), keyboard);
    EXPECT_EQ(oldHandlers(), 1);
}

// The touch source and the lock

TEST_F(TrevikInput, TheTouchControlsReachThePlayerThroughTheProxy) {
    start(InputType::Mobile, false);
    // (30, 40) pixels over the half-size of 100 gives (0.3, 0.4).
    press(0, stickCentre() + Vector2(30.0f, 40.0f));
    EXPECT_NEAR(player().MoveDirection().x, 0.3f, 1e-4f);
    EXPECT_NEAR(player().MoveDirection().y, 0.4f, 1e-4f);
    // Fires the button directly without a finger, so only the path from its click to the player's
    // jump is tested.
    jumpButton->Press();
    EXPECT_EQ(jumps, 1);

    // A finger moving up on the touch field turns the view up: a negative look.
    const Vector2 look = centerOf(touchField->gameObject());
    press(1, look);
    moveTo(1, look + Vector2(10.0f, 20.0f));
    // Read after moveTo has advanced the frame, so it is the time step that the look values were
    // scaled by.
    const float dt = kz::Time::deltaTime();
    EXPECT_NEAR(player().CalculatedHorizontalLookDirection(), 10.0f * dt, 1e-4f);
    // The 20 pixels upward come out negative, at the default sensitivity of 1.
    EXPECT_NEAR(player().CalculatedVerticalLookDirection(), -20.0f * dt, 1e-4f);
    // The settings' sensitivity applies at once.
    tuner->SensitiveData.SetSensitivity(4.0f);
    // No frame lies between the change and this read: 10 pixels × 4 × dt must come from the
    // movement already recorded, so sensitivity is applied when the value is read.
    EXPECT_NEAR(player().CalculatedHorizontalLookDirection(), 40.0f * dt, 1e-4f);
    lift(1, look + Vector2(10.0f, 20.0f));

    press(2, centerOf(runField->gameObject()));
    EXPECT_TRUE(player().IsSprint());
}

TEST_F(TrevikInput, TheLockNeutralisesEveryRead) {
    start(InputType::Mobile, false);
    int handlerJumps = 0;
    // A second listener, placed on the handler itself and in front of the lock, to tell a jump
    // that was blocked from one that never happened.
    mobile->OnJumpAction().add([&handlerJumps] { ++handlerJumps; });
    // The run finger goes down before the lock and stays down, so sprint has to vanish and later
    // return without a new press.
    press(1, centerOf(runField->gameObject()));
    tuner->IsLockInput(true);

    press(0, stickCentre() + Vector2(0.0f, 50.0f));
    EXPECT_NEAR(stick->InputV.y, 0.5f, 1e-4f);  // The knob still moves
    EXPECT_EQ(player().MoveDirection(), Vector2::zero());
    EXPECT_FALSE(player().IsSprint());
    EXPECT_EQ(player().CalculatedHorizontalLookDirection(), 0.0f);
    EXPECT_EQ(player().CalculatedVerticalLookDirection(), 0.0f);
    EXPECT_EQ(player().LeanDirection(), 0.0f);
    jumpButton->Press();
    EXPECT_EQ(handlerJumps, 1);  // The handler hears it; the player does not
    EXPECT_EQ(jumps, 0);

    // Unlocking twice hooks the forwarding once: one press, one jump.
    tuner->IsLockInput(false);
    tuner->IsLockInput(false);
    // The stick was never released, so its value is back as soon as the lock opens.
    EXPECT_NEAR(player().MoveDirection().y, 0.5f, 1e-4f);
    EXPECT_TRUE(player().IsSprint());
    jumpButton->Press();
    // Two unlocks must not subscribe twice, or this single press would count as two jumps.
    EXPECT_EQ(jumps, 1);
}

TEST_F(TrevikInput, HidingTheTouchControlsLetsGoOfAHeldStick) {
    start(InputType::Mobile, false);
    press(0, stickCentre() + Vector2(0.0f, 50.0f));
    // The finger is still on the stick when the overlay disappears, so no release will reach it;
    // being hidden has to reset it.
    type->set(InputType::KeyboardMouse);
    step();
    type->set(InputType::Mobile);
    step();
    // A value left over from before the switch would make the player walk with no finger on the
    // screen.
    EXPECT_EQ(player().MoveDirection(), Vector2::zero());
}

// A scene wires the input by references; bad values are refused by field.
constexpr const char* kScene = R"({"objects": [
  {"id": "overlay", "name": "SceneOverlay", "components": [{"type": "Trevik.MobilePlayerInputHandler"}]},
  {"id": "player", "name": "ScenePlayer", "components": [{"type": "Trevik.PlayerInputTuner", "fields": {
     "_mobilePlayerInputHandler": "#overlay", "SensitiveData": {"Sensitivity": SENSITIVITY}}}]},
  {"id": "boot", "name": "Boot", "components": [{"type": "Trevik.TrevikBootstrap", "fields": {
     "inputConfigData": "input_config", "playerInputTuner": "#player/Trevik.PlayerInputTuner"}}]}]})";

std::string sceneWithSensitivity(const char* sensitivity) {
    std::string text = kScene;
    // 11 is the length of the placeholder. The search is case-sensitive, so it passes over the
    // field name "Sensitivity" and finds only the capitals.
    text.replace(text.find("SENSITIVITY"), 11, sensitivity);
    return text;
}

TEST_F(TrevikInput, ASceneWiresTheInputAndABadSensitivityIsRefusedByField) {
    // Set before loading, since the config adapts to the platform and must choose touch for the
    // handler check below.
    EnvVar env("KZ_MOBILE", "1");
    load(sceneWithSensitivity("2.5"));
    step();
    auto* sceneTuner = get<Trevik::PlayerInputTuner>("ScenePlayer");
    // Ends the test if the object is missing, before the pointer is used.
    ASSERT_TRUE(sceneTuner);
    EXPECT_EQ(sceneTuner->SensitiveData.Sensitivity, 2.5f);
    EXPECT_EQ(sceneTuner->proxy().playerInputHandler(),
              get<Trevik::MobilePlayerInputHandler>("SceneOverlay"));

    // 25 is above the upper limit of 20, so the value is refused at loading. Exactly one error is
    // expected, and it has to name both the object's id and the field.
    const auto errors = loadErrors(sceneWithSensitivity("25"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"player\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Sensitivity"), std::string::npos) << errors[0];
}

// Faults of the routing

TEST(TrevikProxy, WithoutAHandlerEveryReadIsNeutralAndAnEmptyHandlerIsIgnored) {
    // Made first because the proxy is built from it, which also means it is destroyed last.
    Trevik::SensitiveData data;
    Trevik::ProxyPlayerInputHandler proxy(data);
    proxy.SetPlayerInputHandler(nullptr);
    // Locking and unlocking hook and unhook the jump forwarding, so both have to cope with there
    // being no handler.
    proxy.SetLockInput(true);
    proxy.SetLockInput(false);
    EXPECT_EQ(proxy.playerInputHandler(), nullptr);
    EXPECT_EQ(proxy.MoveDirection(), Vector2::zero());
    EXPECT_EQ(proxy.CalculatedHorizontalLookDirection(), 0.0f);
    EXPECT_EQ(proxy.CalculatedVerticalLookDirection(), 0.0f);
    EXPECT_EQ(proxy.LeanDirection(), 0.0f);
    EXPECT_FALSE(proxy.IsSprint());
}

TEST_F(TrevikInput, ATunerWithoutTouchControlsWarnsOnceAndStillRoutesTheKeyboard) {
    // In place before start(), because the warning can come as early as initialisation.
    kz::LogCapture log;
    start(InputType::Mobile, false, /*withMobile=*/false);
    type->set(InputType::KeyboardMouse);
    // The second time the touch source is asked for and not found; the count below must still be
    // one.
    type->set(InputType::Mobile);
    int warnings = 0;
    for (const kz::LogEntry& e : log.entries())
        if (e.message.find("_mobilePlayerInputHandler is not set") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // Mobile adopts nothing, so the keyboard handler stays in force.
    EXPECT_NE(tuner->proxy().playerInputHandler(), nullptr);
    // The tuner holds no reference to the overlay here, so it can't hide it.
    EXPECT_TRUE(overlay->activeSelf());
}

TEST(TrevikSensitiveData, OutOfRangeLogsAndKeepsTheOldValue) {
    struct Case {
        float value;
        bool accepted;
    };
    // Both ends of the range, 0 and 20, are accepted. NaN needs its own row because every ordered
    // comparison with it is false, so a test for "too small or too large" would let it through.
    const Case cases[] = {{0.0f, true},
                          {7.5f, true},
                          {20.0f, true},
                          {-0.01f, false},
                          {20.5f, false},
                          {30.0f, false},
                          {std::numeric_limits<float>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        kz::LogCapture log;
        // A new object for each row, so the value to be kept is the default of 1 and not the one
        // from the row before.
        Trevik::SensitiveData data;
        data.SetSensitivity(c.value);
        EXPECT_EQ(data.Sensitivity == c.value, c.accepted) << c.value;
        if (!c.accepted) {
            // Needed beside the check above: NaN never equals itself, so that check alone would
            // hold for the NaN row even if NaN had been stored.
            EXPECT_EQ(data.Sensitivity, 1.0f);
            EXPECT_TRUE(log.contains("Value out of range")) << c.value;
        }
    }
    Trevik::SensitiveData data;
    // The smoothing speeds have a wider range than sensitivity: 30 is still accepted, while 31 is
    // refused and leaves the default of 15.
    data.SetRotateSpeedSmoothHorizontal(30.0f);
    data.SetRotateSpeedSmoothVertical(31.0f);
    EXPECT_EQ(data.RotateSpeedSmoothHorizontal, 30.0f);
    EXPECT_EQ(data.RotateSpeedSmoothVertical, 15.0f);
}

TEST(TrevikHandler, LeanIsClampedToOneEitherWay) {
    struct Case {
        float in, stored;
    };
    const Case cases[] = {{2.5f, 1.0f}, {-7.0f, -1.0f}, {0.25f, 0.25f}};
    // Used without an object or a world, since setting and reading the lean touches only the
    // handler's own value.
    Trevik::OldPlayerInputHandler handler;
    for (const Case& c : cases) {
        handler.SetLeanDirection(c.in);
        EXPECT_EQ(handler.LeanDirection(), c.stored) << c.in;
    }
}

// The keyboard and mouse source

TEST_F(TrevikInput, TheKeyboardMouseAndPadDriveTheDesktopPlayer) {
    start(InputType::KeyboardMouse, false);
    keys().keyDown(kz::KeyCode::W);
    keys().keyDown(kz::KeyCode::D);
    keys().keyDown(kz::KeyCode::LeftShift);
    keys().keyDown(kz::KeyCode::Space);
    step();
    // Two keys give (1, 1), which is scaled to length 1; otherwise a diagonal would be about 1.41
    // times as fast as a straight walk.
    EXPECT_NEAR(player().MoveDirection().x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(player().MoveDirection().y, std::sqrt(0.5f), 1e-4f);
    EXPECT_TRUE(player().IsSprint());
    EXPECT_EQ(jumps, 1);
    // Space is still down, so this frame separates a press from a key merely being held.
    step();
    EXPECT_EQ(jumps, 1);  // One press, one jump
    keys().keyUp(kz::KeyCode::W);
    keys().keyUp(kz::KeyCode::D);
    keys().keyUp(kz::KeyCode::LeftShift);
    // The movement keys are up by now, so the direction can come only from the pad.
    keys().gamepadMove = {0.0f, -1.0f};
    step();
    EXPECT_EQ(player().MoveDirection(), Vector2(0.0f, -1.0f));
    EXPECT_FALSE(player().IsSprint());

    // The pointer is locked on a desktop: the mouse turns the view, up is negative.
    ASSERT_EQ(kz::Cursor::lockState(), kz::CursorLockMode::Locked);
    keys().mouseMoveBy({12.0f, 6.0f});
    step();
    const float dt = kz::Time::deltaTime();
    // Mouse movement is scaled like touch movement, by the frame time and a sensitivity of 1: 12
    // pixels give 12 × dt.
    EXPECT_NEAR(player().CalculatedHorizontalLookDirection(), 12.0f * dt, 1e-4f);
    EXPECT_NEAR(player().CalculatedVerticalLookDirection(), -6.0f * dt, 1e-4f);
    // A freed pointer (the settings panel is open) moves without turning.
    kz::Cursor::setLockState(kz::CursorLockMode::None);
    // This first move only sets a starting position. The next one travels 40 pixels from it, which
    // would turn the view if a freed pointer were still read.
    keys().mouseMove({100.0f, 100.0f});
    step();
    keys().mouseMove({140.0f, 100.0f});
    step();
    EXPECT_EQ(player().CalculatedHorizontalLookDirection(), 0.0f);
}

// The config file

TEST(TrevikInputConfig, TheShippedFileLoadsAndABrokenOneIsRefusedByFileAndField) {
    kz::resetGlobals();
    kz::World world;
    {
        // Assets are looked up under this manager's root. The inner block ends it before another
        // manager with a different root is made for the same world.
        kz::SceneManager scenes{world, "assets"};
        std::string error;
        const auto shipped = kz::DataAsset<Trevik::InputConfig>::get("input_config", error);
        ASSERT_TRUE(shipped) << error;
        EXPECT_TRUE(shipped->adaptationInput);
    }
    // Clears global state between the two roots, so the second lookup starts afresh.
    kz::resetGlobals();
    kz::SceneManager scenes{world, "tests/fixtures/assets"};
    kz::LogCapture log;
    std::string error;
    // A refused asset comes back empty, with the reason in the error text; the reason must lead to
    // both the file and the field.
    EXPECT_FALSE(kz::DataAsset<Trevik::InputConfig>::get("bad_input_config", error));
    EXPECT_NE(error.find("bad_input_config"), std::string::npos) << error;
    EXPECT_NE(error.find("initialInputType"), std::string::npos) << error;
    // The checker reads the file by its path and reports the same fault in separate parts, with
    // the field given as type and name.
    const auto errors = kz::checkDataAssetFile("tests/fixtures/assets/data/bad_input_config.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].file.find("bad_input_config.json"), std::string::npos);
    EXPECT_EQ(errors[0].field, "Trevik.InputConfig.initialInputType");
}

// The settings' "Open" action

class OpenRecorder : public Trevik::SettingsInputActions::ISettingsActions {
public:
    // Keeps the phases in order of arrival, so a test can compare the whole sequence and spot
    // repeats.
    void OnOpen(const kz::InputActionContext& context) override { phases.push_back(context.phase); }
    std::vector<kz::InputActionPhase> phases;
};

TEST_F(TrevikInput, OpenFollowsTabAndThePadsStartWhileEnabled) {
    using Phase = kz::InputActionPhase;
    Trevik::SettingsInputActions actions(world());
    EXPECT_EQ(actions.Settings().Open().bindings(),
              (std::vector<std::string>{"<Keyboard>/tab", "<Gamepad>/start"}));
    OpenRecorder first, second;
    actions.Settings().AddCallbacks(&first);
    actions.Settings().AddCallbacks(&first);  // Already registered: ignored
    actions.Settings().AddCallbacks(nullptr);
    // A frame runs after each half of the tap, so the press and the release are seen as separate
    // events.
    const auto tap = [this](kz::KeyCode key) {
        keys().keyDown(key);
        step();
        keys().keyUp(key);
        step();
    };
    tap(kz::KeyCode::Tab);
    EXPECT_TRUE(first.phases.empty());  // Not enabled yet

    actions.Enable();
    EXPECT_TRUE(actions.Settings().enabled());
    tap(kz::KeyCode::Tab);
    // Three entries for one tap. If the double registration above had counted, each phase would
    // appear twice.
    EXPECT_EQ(first.phases, (std::vector<Phase>{Phase::Started, Phase::Performed, Phase::Canceled}));
    // The window hands a pad's Start over as Escape.
    actions.Settings().SetCallbacks(&second);
    tap(kz::KeyCode::Escape);
    // Still three: setting callbacks replaces those registered before, while adding keeps them.
    EXPECT_EQ(first.phases.size(), 3u);
    EXPECT_EQ(second.phases, (std::vector<Phase>{Phase::Started, Phase::Performed, Phase::Canceled}));
    actions.Settings().RemoveCallbacks(&second);
    tap(kz::KeyCode::Tab);
    // After removal another tap reaches nobody, even though the actions are still enabled.
    EXPECT_EQ(second.phases.size(), 3u);
    actions.Disable();
    EXPECT_FALSE(actions.Settings().enabled());
}

// Flags

enum class Doors { None = 0, Front = 1, Back = 2, Cellar = 4 };
KZ_ENUM(Doors, None, Front, Back, Cellar)

TEST(TrevikEnumUtils, MaximumSelectionIsEveryFlagSet) {
    // The flags are separate bits and add up to 1 + 2 + 4 = 7. The cast is needed because no
    // enumerator has that value; 3 lacks Cellar and None has no bits at all.
    EXPECT_TRUE(Trevik::EnumUtils::IsMaximumSelection(static_cast<Doors>(7)));
    EXPECT_FALSE(Trevik::EnumUtils::IsMaximumSelection(static_cast<Doors>(3)));
    EXPECT_FALSE(Trevik::EnumUtils::IsMaximumSelection(Doors::None));
}

}  // namespace
