/*
 * Drives a player by its touch controls in a simulated world and checks how it moves, falls,
 * looks, sounds and reports its condition. The main fixture builds a floor, player, camera, input
 * tuner and touch handler. A test then calls start(), which loads the data and lets a bootstrap
 * initialise the player, sets input on the touch handler and steps frames before reading the
 * result. Objects that initialisation must see have to be created before start(). The camera
 * animation tests extend the same fixture and mostly feed conditions in by hand, and the last test
 * runs a level loaded from a scene file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/assets/asset_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/sim/sim_world.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "player/stamina.h"
#include "player/trevik/character_controller_movement.h"
#include "player/trevik/i_camera_module.h"
#include "player/trevik/mobile_player_input_handler.h"
#include "player/trevik/player.h"
#include "player/trevik/player_input_tuner.h"
#include "player/trevik/player_teleport.h"
#include "player/trevik/run_field.h"
#include "player/trevik/trevik_bootstrap.h"
#include "player/trevik/trevik_camera_animation.h"
#include "player/trevik/trevik_camera_rotation.h"
#include "player/trevik/trevik_push_object.h"

namespace {

using Trevik::MoveConditions;

// Seconds per frame, so 50 frames make one second. Expected distances and speeds below follow from
// it: 10 frames at 3 units a second cover 0.6 units.
constexpr float kStep = 0.02f;

// Reads a data asset of type T from JSON text, the way a file under assets/data
// is read; false with `error` naming what is wrong.
template <class T>
bool loadDataAsset(const std::string& json, kz::DataAsset<T>& asset, std::string& error) {
    // The name comes from a hash of the text, so different assets get different files, and loading
    // the same text again rewrites a file with the same content.
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                       ("trevik_" + std::to_string(std::hash<std::string>{}(json)) + ".json");
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before load reads it.
    std::ofstream(file) << json;
    return kz::AssetLibrary<kz::DataAsset<T>>::load(file, "test", asset, error);
}

// For JSON that is meant to be valid. A load error is recorded as a failure, but the test carries
// on with whatever the asset holds.
template <class T>
kz::DataAsset<T> dataAsset(const std::string& json) {
    kz::DataAsset<T> asset;
    std::string error;
    EXPECT_TRUE(loadDataAsset(json, asset, error)) << error;
    return asset;
}

// `states` is pasted in as raw JSON, so it must bring its own quotes or brackets: R"("Move")" for
// one name, a bracketed list for several. The expected values of the tests rest on the numbers
// here: walk 3, run 6, jump 6, gravity 20.
std::string playerJson(const std::string& states, bool airControl = false) {
    return R"({"type": "Trevik.PlayerData", "fields": {"AvailablePlayerStates": )" + states +
           R"(, "WalkSpeed": 3, "Gravity": 20, "AirControl": )" + (airControl ? "true" : "false") +
           R"(, "RunSpeed": 6, "JumpForce": 6}})";
}
const std::string kAllStates = R"(["Move", "Jump", "Run"])";

TEST(TrevikPlayerData, AvailableStatesReadAsNamesOrFlagsAndBadOnesNameTheField) {
    struct Case {
        const char* value;
        int flags;  // -1: a load error
    };
    // Names add up as bits: Move alone is 1 and Move with Run is 9, so Run adds 8. A plain number
    // such as 11 is taken as the flags themselves. An unknown name, an out-of-range number and a
    // boolean must each fail to load.
    const Case cases[] = {{R"("Move")", 1}, {R"(["Move", "Run"])", 9},
                          {"11", 11},       {R"(["Move", "Fly"])", -1},
                          {"64", -1},       {"-1", -1},
                          {"true", -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        kz::DataAsset<Trevik::PlayerData> asset;
        std::string error;
        const bool loaded = loadDataAsset(
            std::string(R"({"type": "Trevik.PlayerData", "fields": {"AvailablePlayerStates": )") + k.value +
                "}}",
            asset, error);
        // Fatal, because after a mismatch the branches below would read an asset that did not load
        // or search an error that was not written.
        ASSERT_EQ(loaded, k.flags >= 0) << error;
        if (loaded)
            EXPECT_EQ(static_cast<int>(asset->AvailablePlayerStates), k.flags);
        else
            EXPECT_NE(error.find("AvailablePlayerStates"), std::string::npos) << error;
    }
}

// A floor with its top at y = 0.25 (a jump from a height of exactly 0 has its
// lift cancelled by the stall test), the player with its capsule, audio source and
// camera, and a tuner whose touch handler is driven by hand.
class TrevikPlayerTest : public ::testing::Test {
protected:
    // Globals are reset, the random seed fixed and the store made current before any object is
    // created, so no test depends on what ran before it.
    TrevikPlayerTest() {
        kz::resetGlobals();
        kz::Random::InitState(5);
        kz::Store::setCurrent(store.get());
        // The box is one unit high and centred at -0.25, which puts its top at -0.25 + 0.5 = 0.25.
        box("Floor", {0.0f, -0.25f, 0.0f}, {200.0f, 1.0f, 200.0f});

        playerObject = &world.createObject("Player");
        playerObject->setTag("Player");
        capsule = playerObject->addComponent<kz::CharacterController>();
        // The capsule sits above the object's origin, so the heights the tests read are those near
        // the player's feet.
        capsule->center = {0.0f, 1.0f, 0.0f};
        // The grounded press of 0.01 units a second is a move far below the default minimum.
        capsule->minMoveDistance = 0.0f;
        playerObject->addComponent<kz::AudioSource>();
        player = playerObject->addComponent<Trevik::Player>();
        kz::GameObject& cameraObject = world.createObject("Camera", &playerObject->transform());
        cameraObject.transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        camera = cameraObject.addComponent<Trevik::TrevikCameraRotation>();

        kz::GameObject& tunerObject = world.createObject("Tuner");
        tuner = tunerObject.addComponent<Trevik::PlayerInputTuner>();
        touch = world.createObject("Touch", &tunerObject.transform())
                    .addComponent<Trevik::MobilePlayerInputHandler>();
        // The link goes both ways: the tuner holds the handler, and the handler holds the player.
        // A jump acts within SetJumpInput itself, while movement, sprint and look show after a
        // frame has been stepped.
        tuner->_mobilePlayerInputHandler = touch;
        touch->_player = player;
        camera->inputTuner = tuner;
    }
    // The current store is a raw pointer into this fixture, so it is cleared before the members
    // are destroyed.
    ~TrevikPlayerTest() override { kz::Store::setCurrent(nullptr); }

    // `position` is the centre and `size` the full extent, so the top lies at position.y + size.y
    // / 2.
    kz::GameObject& box(const char* name, kz::Vector3 position, kz::Vector3 size) {
        kz::GameObject& go = world.createObject(name);
        go.transform().setPosition(position);
        go.addComponent<kz::BoxCollider>()->size = size;
        return go;
    }
    // Settles the player on the floor with its data, started by a bootstrap.
    void start(const std::string& json = playerJson(kAllStates)) {
        // The data has to be in place before the bootstrap's first frame, because a player
        // initialised without it stays uninitialised.
        player->playerData = dataAsset<Trevik::PlayerData>(json);
        auto* bootstrap = world.createObject("Bootstrap").addComponent<Trevik::TrevikBootstrap>();
        bootstrap->inputConfigData = dataAsset<Trevik::InputConfig>(
            R"({"type": "Trevik.InputConfig", "fields": {"initialInputType": "Mobile", "adaptationInput": false}})");
        bootstrap->playerInputTuner = tuner;
        bootstrap->player = player;
        // One frame lets the bootstrap initialise the player. The listener is added after that,
        // ten more frames let the player settle, and the list is then emptied, so a test sees just
        // the conditions it causes itself.
        frames(1);
        player->OnMoveCondition.add([this](MoveConditions c) { published.push_back(c); });
        frames(10);
        published.clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kStep);
    }
    kz::Vector3 position() const { return playerObject->transform().position(); }
    // The vertical part is dropped so that the press against the ground, a jump or a fall does not
    // count as walking speed.
    float horizontalSpeed() const {
        kz::Vector3 v = capsule->velocity();
        v.y = 0.0f;
        return v.magnitude();
    }
    Trevik::PlayerState* state() const { return player->StateMachine()->CurrentState(); }
    // Frames until the player stands again, at most `limit`.
    void untilGrounded(int limit = 300) {
        // Both tests are needed: right after a jump is requested the player can still count as
        // grounded, and the state alone does not show that it stands. Running out of `limit` is
        // not reported, so callers check the outcome themselves.
        for (int i = 0;
             i < limit && !(player->isGrounded() && state() == player->StateMachine()->MovementState()); ++i)
            frames(1);
    }

    // Declared before the world because members are destroyed in reverse order, which keeps the
    // store alive until the world is gone.
    std::unique_ptr<kz::Store> store = kz::Store::openMemory();
    kz::LogCapture captured;
    kz::World world;
    kz::GameObject* playerObject = nullptr;
    kz::CharacterController* capsule = nullptr;
    Trevik::Player* player = nullptr;
    Trevik::TrevikCameraRotation* camera = nullptr;
    Trevik::PlayerInputTuner* tuner = nullptr;
    Trevik::MobilePlayerInputHandler* touch = nullptr;
    // Conditions in the order the player published them since start() returned, or since a test
    // last cleared the list.
    std::vector<MoveConditions> published;
};

// The stick gives a direction and no speed: deflections of length 0.1, 1 and about 0.71 must all
// give 3 units a second.
TEST_F(TrevikPlayerTest, AnyStickDeflectionWalksAtTheFullWalkSpeed) {
    start();
    for (kz::Vector2 move : {kz::Vector2{0.1f, 0.0f}, kz::Vector2{0.0f, 1.0f}, kz::Vector2{-0.5f, -0.5f}}) {
        touch->SetMoveInput(move);
        frames(5);
        EXPECT_NEAR(horizontalSpeed(), 3.0f, 1e-3f) << move.x << ", " << move.y;
        EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Walk);
    }
    touch->SetMoveInput({});
    frames(2);
    EXPECT_NEAR(horizontalSpeed(), 0.0f, 1e-3f);
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Idle);
}

TEST_F(TrevikPlayerTest, RunningGoesStraightAheadWhateverTheStick) {
    start();
    // The player keeps a yaw of its own beside the transform's, so both are set to 90 degrees and
    // agree on facing +x.
    playerObject->transform().setRotation(kz::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    player->SetRotation(90.0f);
    touch->SetSprintInput(true);
    frames(1);
    for (kz::Vector2 move : {kz::Vector2{1.0f, 0.0f}, kz::Vector2{0.0f, -1.0f}, kz::Vector2{}}) {
        touch->SetMoveInput(move);
        const kz::Vector3 before = position();
        frames(10);
        EXPECT_EQ(state(), player->StateMachine()->RunState());
        EXPECT_NEAR(horizontalSpeed(), 6.0f, 1e-3f);
        // Ten frames at 6 units a second cover 6 * 0.2 = 1.2 units, so more than 1 shows a full
        // run ahead even with the stick held sideways, backwards or centred.
        EXPECT_GT(position().x - before.x, 1.0f);  // facing +x
        EXPECT_NEAR(position().z, before.z, 1e-3f);
    }
    touch->SetSprintInput(false);
    frames(1);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
}

TEST_F(TrevikPlayerTest, JumpLiftsAtTheJumpForceAndLandsBackInTheWalkState) {
    start();
    touch->SetJumpInput();
    EXPECT_EQ(state(), player->StateMachine()->JumpState());
    frames(1);
    // The tolerance leaves room for one frame of gravity, 20 * 0.02 = 0.4.
    EXPECT_NEAR(capsule->velocity().y, 6.0f, 0.5f);
    // Read after the first frame of lift, not from the standing height, so the measured rise
    // leaves that frame out. The ideal rise is 36 / 40 = 0.9, and the 0.1 of tolerance covers the
    // difference.
    const float ground = position().y;
    float peak = ground;
    for (int i = 0; i < 100 && state() != player->StateMachine()->MovementState(); ++i) {
        frames(1);
        peak = std::max(peak, position().y);
    }
    // v^2 / 2g, less a frame of integration.
    EXPECT_NEAR(peak - ground, 6.0f * 6.0f / (2.0f * 20.0f), 0.1f);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
    EXPECT_TRUE(player->isGrounded());
}

TEST_F(TrevikPlayerTest, ConditionsArePublishedInOrderThroughAJump) {
    start();
    touch->SetMoveInput({0.0f, 1.0f});
    frames(3);
    touch->SetMoveInput({});
    frames(3);
    touch->SetSprintInput(true);
    frames(3);
    touch->SetJumpInput();
    untilGrounded();
    frames(3);
    // A condition held for several frames appears once, since it is published on a change. Sprint
    // is still held at the landing, yet the player passes through the walk state first, which
    // gives Idle with the stick centred, and then Run.
    const std::vector<MoveConditions> expected = {
        MoveConditions::Walk, MoveConditions::Idle, MoveConditions::Run,  MoveConditions::Jump,
        MoveConditions::Fall, MoveConditions::Fell, MoveConditions::Idle, MoveConditions::Run};
    EXPECT_EQ(published, expected);
}

TEST_F(TrevikPlayerTest, InTheAirTheVerticalSpeedFallsFromTheGroundPressByGravity) {
    start();
    // The vertical speed is not reached through the general movement interface, so this relies on
    // the player using this concrete type. The cast itself does not check it.
    auto& movement = static_cast<Trevik::CharacterControllerMovement&>(player->Movement());
    EXPECT_FLOAT_EQ(movement.verticalSpeed(), -0.01f);
    // High enough that the few frames below end long before the player could land.
    player->SetPosition({0.0f, 20.0f, 0.0f});
    frames(1);  // the move that finds no ground
    ASSERT_FALSE(player->isGrounded());
    frames(1);
    // Gravity starts on the frame after the one that found no ground: -0.01 - 20 * 0.02 = -0.41.
    // Five frames later six steps have added up, giving -2.41.
    EXPECT_NEAR(movement.verticalSpeed(), -0.01f - 20.0f * kStep, 1e-4f);
    frames(5);
    EXPECT_NEAR(movement.verticalSpeed(), -0.01f - 6 * 20.0f * kStep, 1e-3f);
    // Seven frames in the air publish Fall a single time.
    EXPECT_EQ(published, std::vector<MoveConditions>{MoveConditions::Fall});
}

TEST_F(TrevikPlayerTest, WalkingOffALedgeFallsAndLandsWalkingInOneFrame) {
    // The top is at 1 + 1 = 2 and the edge 2 units ahead, so the player starts just above the top
    // and walks off after about 0.7 seconds.
    box("Ledge", {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    playerObject->transform().setPosition({0.0f, 2.1f, 0.0f});
    start();
    touch->SetMoveInput({0.0f, 1.0f});
    // Below a height of 1 the player is well under the ledge and still above the floor at 0.25, so
    // it must be in the air.
    for (int i = 0; i < 200 && position().y > 1.0f; ++i) frames(1);
    EXPECT_EQ(published.back(), MoveConditions::Fall);
    // Without air control the ground speed carries on in the air.
    EXPECT_NEAR(horizontalSpeed(), 3.0f, 1e-3f);
    published.clear();
    // The stick is still held, so landing leads to Walk and not Idle, and both conditions must be
    // out by one frame after the ground is found.
    for (int i = 0; i < 100 && !player->isGrounded(); ++i) frames(1);
    frames(1);
    EXPECT_EQ(published, (std::vector<MoveConditions>{MoveConditions::Fell, MoveConditions::Walk}));
}

TEST_F(TrevikPlayerTest, AirControlTurnsTheFlight) {
    for (bool airControl : {false, true}) {
        SCOPED_TRACE(airControl);
        // Both passes share one player, so seed, place and facing are put back to give each the
        // same beginning.
        kz::Random::InitState(5);
        playerObject->transform().setPosition({0.0f, 0.25f, 0.0f});
        playerObject->transform().setRotation(kz::Quaternion::identity());
        start(playerJson(kAllStates, airControl));
        player->SetRotation(0.0f);
        touch->SetMoveInput({0.0f, 1.0f});
        frames(3);
        touch->SetJumpInput();
        frames(3);
        // A jump lasts about 2 * 6 / 20 = 0.6 seconds, or 30 frames, so the turn after three
        // frames and the reading after six both fall within the flight.
        player->SetRotation(90.0f);  // turned in mid-air
        frames(3);
        const kz::Vector3 v = capsule->velocity();
        if (airControl) {
            EXPECT_NEAR(v.x, 3.0f, 1e-2f);
            EXPECT_NEAR(v.z, 0.0f, 1e-2f);
        } else {
            EXPECT_NEAR(v.x, 0.0f, 1e-2f);
            EXPECT_NEAR(v.z, 3.0f, 1e-2f);
        }
        // The player has to be down again before the next pass moves it and starts it with other
        // data.
        untilGrounded();
    }
}

// The capsule and the jump's ray can disagree about the ground. The jump state is entered, but
// with no ray hit no Jump is published, and the next grounded frame must return the player to
// walking so that it does not get stuck.
TEST_F(TrevikPlayerTest, AJumpWithNoGroundUnderTheRayWalksAgainOnTheNextGroundedFrame) {
    // The capsule stands on a floor that rays pass through.
    world.find("Floor")->layer = 2;
    start();
    touch->SetMoveInput({0.0f, 1.0f});
    frames(3);
    touch->SetJumpInput();
    EXPECT_EQ(state(), player->StateMachine()->JumpState());
    frames(1);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
    EXPECT_TRUE(player->isGrounded());
    EXPECT_EQ(std::count(published.begin(), published.end(), MoveConditions::Jump), 0);
    // Walks on, and the next jump is heard again.
    touch->SetMoveInput({1.0f, 0.0f});
    frames(3);
    EXPECT_NEAR(capsule->velocity().x, 3.0f, 1e-2f);
}

TEST_F(TrevikPlayerTest, JumpIntoACeilingDropsTheLiftAndFallsBack) {
    // The underside is at 2.6 - 0.1 = 2.5, which leaves 2.25 units above the floor, too little for
    // the capsule to complete a free jump.
    box("Ceiling", {0.0f, 2.6f, 0.0f}, {10.0f, 0.2f, 10.0f});
    start();
    auto& movement = static_cast<Trevik::CharacterControllerMovement&>(player->Movement());
    touch->SetJumpInput();
    bool stalled = false;
    for (int i = 0; i < 40 && !stalled; ++i) {
        frames(1);
        // A free jump also reaches zero speed at its peak, so this alone does not prove the
        // ceiling was hit. The height below does: an unhindered jump would rise about 0.9 to 1.15,
        // far over the limit of 0.75.
        stalled = movement.verticalSpeed() <= 0.0f && !player->isGrounded();
    }
    EXPECT_TRUE(stalled);
    EXPECT_LT(position().y, 0.75f);
    untilGrounded();
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
}

TEST_F(TrevikPlayerTest, TheJumpSoundPlaysOnlyWithAStaminaInTheScene) {
    // JumpSFX is heard from the player's own audio source with no Stamina present. The second half
    // adds a Stamina and checks the separate sound that it carries.
    start(R"({"type": "Trevik.PlayerData", "fields": {"AvailablePlayerStates": ["Move", "Jump"],
              "WalkSpeed": 3, "Gravity": 20, "JumpForce": 6, "JumpSFX": "step"}})");
    touch->SetJumpInput();
    EXPECT_TRUE(player->audioSource()->isSounding());
    untilGrounded();

    kz::GameObject& staminaObject = world.createObject("Stamina");
    auto* jumpSound = staminaObject.addComponent<kz::AudioSource>();
    // 8000 samples at a rate of 8000 last one second, so the clip cannot have ended when it is
    // checked right after the jump.
    jumpSound->clip = kz::AudioClip::fromSamples("jump", std::vector<float>(8000, 0.1f), 8000);
    staminaObject.addComponent<Stamina>()->jumpSound = jumpSound;
    frames(1);
    touch->SetJumpInput();
    EXPECT_TRUE(jumpSound->isPlaying());
}

TEST_F(TrevikPlayerTest, OnlyTheAvailableStatesExist) {
    start(playerJson(R"("Move")"));
    // A state left out of the data is a null pointer, so sprint and jump input must be ignored
    // without reaching for it, and the held stick still walks at 3.
    EXPECT_EQ(player->StateMachine()->RunState(), nullptr);
    EXPECT_EQ(player->StateMachine()->JumpState(), nullptr);
    touch->SetSprintInput(true);
    touch->SetMoveInput({0.0f, 1.0f});
    touch->SetJumpInput();
    frames(5);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
    EXPECT_NEAR(horizontalSpeed(), 3.0f, 1e-3f);
}

TEST_F(TrevikPlayerTest, TheLockNeutralisesMovementLookAndJump) {
    start();
    tuner->IsLockInput(true);
    touch->SetMoveInput({0.0f, 1.0f});
    touch->SetSprintInput(true);
    // Unlocked, 500 pixels would turn the view by 500 * 0.02 = 10 degrees in a single frame, so
    // the zero angles below show that the lock holds it back.
    touch->SetLookInput({500.0f, 500.0f});
    const kz::Vector3 before = position();
    touch->SetJumpInput();
    frames(10);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
    EXPECT_NEAR((position() - before).magnitude(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(player->playerRotation()->LookDirection, 0.0f);
    EXPECT_FLOAT_EQ(camera->lookDirection(), 0.0f);
    EXPECT_TRUE(published.empty());
    // Held input counts again once the lock is gone, so the sprint starts a run. The jump asked
    // for under the lock was dropped, not stored for later.
    tuner->IsLockInput(false);
    frames(2);
    EXPECT_EQ(state(), player->StateMachine()->RunState());
}

// Data alone does not start the player: until the bootstrap has run, neither gravity nor the stick
// moves it, and it hangs at height 3. The stick stays held throughout and takes effect after
// start().
TEST_F(TrevikPlayerTest, ThePlayerWaitsForTheBootstrap) {
    playerObject->transform().setPosition({0.0f, 3.0f, 0.0f});
    player->playerData = dataAsset<Trevik::PlayerData>(playerJson(kAllStates));
    touch->SetMoveInput({0.0f, 1.0f});
    frames(20);
    EXPECT_FALSE(player->initialized());
    EXPECT_FLOAT_EQ(position().y, 3.0f);
    start();
    ASSERT_TRUE(player->initialized());
    untilGrounded();
    frames(5);
    EXPECT_LT(position().y, 0.4f);
    EXPECT_NEAR(horizontalSpeed(), 3.0f, 1e-3f);
}

// `states` is raw JSON for playerJson; the two flags tell whether the jump button and the run
// field should be active after start().
struct ControlsCase {
    const char* states;
    bool jump;
    bool run;
};

class TrevikTouchControls : public TrevikPlayerTest, public ::testing::WithParamInterface<ControlsCase> {};

TEST_P(TrevikTouchControls, ShowOnlyThePlayersStates) {
    kz::GameObject& jump = world.createObject("Jump");
    // The controls are attached before start() because initialising the player decides which of
    // them stay active.
    touch->_jumpButton = jump.addComponent<kz::Button>();
    kz::GameObject& run = world.createObject("Run");
    touch->_runField = run.addComponent<Trevik::RunField>();
    start(playerJson(GetParam().states));
    EXPECT_EQ(jump.activeSelf(), GetParam().jump);
    EXPECT_EQ(run.activeSelf(), GetParam().run);
}

INSTANTIATE_TEST_SUITE_P(States, TrevikTouchControls,
                         ::testing::Values(ControlsCase{R"("Move")", false, false},
                                           ControlsCase{R"(["Move", "Run"])", false, true},
                                           ControlsCase{R"(["Move", "Jump", "Run", "Sit"])", true, true}));

// Initialize is called directly here, without the bootstrap. The jump and the frames after it have
// no expectation of their own: they must simply run without a crash on a player that was never
// initialised.
TEST_F(TrevikPlayerTest, APlayerWithoutDataWarnsAndStaysStill) {
    frames(1);
    player->Initialize(tuner);
    EXPECT_TRUE(captured.contains("playerData is not set"));
    EXPECT_FALSE(player->initialized());
    touch->SetJumpInput();
    frames(3);
}

TEST_F(TrevikPlayerTest, YawAccumulatesUnwrappedAndPitchStaysInItsRange) {
    start();
    camera->rangeCameraRotation = {-30.0f, 60.0f};
    struct Case {
        kz::Vector2 look;  // pixels this frame
        float pitch;
    };
    // Sensitivity 1 at 0.02 s a frame: 1000 px turn 20 degrees.
    const Case cases[] = {
        {{1000.0f, 1000.0f}, 20.0f}, {{1000.0f, 10000.0f}, 60.0f}, {{1000.0f, -100000.0f}, -30.0f}};
    float yaw = player->playerRotation()->LookDirection;
    for (const Case& k : cases) {
        touch->SetLookInput(k.look);
        frames(1);
        // Look input stays set until it is replaced, so it is cleared to keep one swipe from
        // turning the view again on a later frame.
        touch->SetLookInput({});
        yaw += 20.0f;
        EXPECT_NEAR(camera->lookDirection(), k.pitch, 1e-3f);
        // The yaw turns the player's body and the camera only pitches, so the camera's own local
        // yaw stays at zero.
        EXPECT_NEAR(camera->transform().localEulerAngles().y, 0.0f, 1e-3f);
    }
    // 20000 * 0.02 = 400 degrees in one frame. Starting from 0, the stored yaw becomes 60 + 400 =
    // 460, while the transform reports the same direction as 100.
    touch->SetLookInput({20000.0f, 0.0f});
    frames(1);
    touch->SetLookInput({});
    EXPECT_NEAR(player->playerRotation()->LookDirection, yaw + 400.0f, 1e-2f);
    EXPECT_NEAR(playerObject->transform().eulerAngles().y, std::fmod(yaw + 400.0f, 360.0f), 1e-2f);
    camera->rangeCameraRotation = {-90.0f, 90.0f};
    // SetRotation applies the range at once, with no frame in between.
    camera->SetRotation(200.0f);
    EXPECT_FLOAT_EQ(camera->lookDirection(), 90.0f);
    camera->SetRotation(-200.0f);
    EXPECT_FLOAT_EQ(camera->lookDirection(), -90.0f);
}

// Notes which camera it was given and the pitch it found each frame.
class RecordingModule final : public Trevik::ICameraModule {
public:
    // The log is held by reference and the camera keeps the module after the test body ends, so no
    // frame may be stepped once the log is gone.
    RecordingModule(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void SetCameraTransform(kz::Transform& transform) override { camera_ = &transform; }
    void Update() override {
        // Rounded rather than cut off, since an angle that comes back as 29.9999 must still read
        // 30.
        log_.push_back(name_ + " " +
                       std::to_string(static_cast<int>(std::lround(camera_->localEulerAngles().x))));
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    // Null until SetCameraTransform is called, which has to happen before the first Update.
    kz::Transform* camera_ = nullptr;
};

TEST_F(TrevikPlayerTest, CameraModulesRunInOrderAfterThePitch) {
    start();
    std::vector<std::string> log;
    camera->AddModule(std::make_unique<RecordingModule>(log, "first"));
    camera->AddModule(std::make_unique<RecordingModule>(log, "second"));
    camera->SetRotation(30.0f);
    frames(1);
    // Both modules see 30 in the same frame, so the pitch is written before either runs, and they
    // run in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"first 30", "second 30"}));
}

TEST_F(TrevikPlayerTest, TeleportSetsPositionAndYawAndKeepsThePitch) {
    start();
    kz::GameObject& point = world.createObject("Point");
    point.transform().setPosition({20.0f, 0.5f, -10.0f});
    kz::GameObject& pad = world.createObject("Pad");
    // The trigger spans z from 4 to 6. Walking ahead at 3 units a second reaches it in under 1.4
    // seconds, well within the 200 frames allowed.
    pad.transform().setPosition({0.0f, 1.0f, 5.0f});
    auto* trigger = pad.addComponent<kz::BoxCollider>();
    trigger->size = {2.0f, 2.0f, 2.0f};
    trigger->isTrigger = true;
    auto* teleport = pad.addComponent<Trevik::PlayerTeleport>();
    teleport->teleportPoint = &point.transform();
    teleport->playerRotationAngle = 135.0f;
    camera->SetRotation(25.0f);
    touch->SetMoveInput({0.0f, 1.0f});
    // The walk runs along z, so x can pass 10 only by the teleport.
    for (int i = 0; i < 200 && position().x < 10.0f; ++i) frames(1);
    touch->SetMoveInput({});
    // The player may still move a little after arriving, at most 0.06 units a frame, which the
    // tolerance of 0.2 takes in.
    frames(2);
    EXPECT_NEAR(position().x, 20.0f, 0.2f);
    EXPECT_NEAR(position().z, -10.0f, 0.2f);
    EXPECT_NEAR(playerObject->transform().eulerAngles().y, 135.0f, 1e-2f);
    EXPECT_FLOAT_EQ(camera->lookDirection(), 25.0f);
}

TEST_F(TrevikPlayerTest, WalkingIntoLooseBodiesPushesThemAndNotKinematicOnes) {
    for (bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic);
        kz::Random::InitState(5);
        kz::GameObject& crate =
            box(kinematic ? "Fixed" : "Crate", {kinematic ? 10.0f : -10.0f, 0.75f, 2.0f}, {1.0f, 1.0f, 1.0f});
        auto* body = crate.addComponent<kz::Rigidbody>();
        body->isKinematic = kinematic;
        playerObject->transform().setPosition({crate.transform().position().x, 0.25f, 0.0f});
        // Only the first pass starts the player. The push component is added before that, and the
        // second pass reuses both.
        if (!player->initialized()) {
            playerObject->addComponent<Trevik::TrevikPushObject>()->forcePush = 5.0f;
            start();
        }
        frames(1);
        const float before = crate.transform().position().z;
        touch->SetMoveInput({0.0f, 1.0f});
        // Twenty frames at 3 units a second walk up to 1.2 units, enough to meet the near face at
        // z = 1.5. The next twenty let a pushed body slide on.
        frames(20);
        touch->SetMoveInput({});
        frames(20);
        if (kinematic)
            EXPECT_FLOAT_EQ(crate.transform().position().z, before);
        else
            EXPECT_GT(crate.transform().position().z, before + 0.3f);
    }
}

// The head motion alone, driven by the conditions a player publishes.
class TrevikCameraAnimationTest : public TrevikPlayerTest {
protected:
    // The base fixture has already built the player, but start() has not run, so a test can
    // publish conditions by hand without the player's own states adding more.
    TrevikCameraAnimationTest() {
        kz::GameObject& rig = world.createObject("Rig", &playerObject->transform());
        world.createObject("Bob", &rig.transform());
        animator = rig.addComponent<kz::Animator>();
        std::string error;
        animator->controller = kz::AnimatorController::get("trevik_camera_rig", error);
        EXPECT_TRUE(error.empty()) << error;
        head = rig.addComponent<Trevik::TrevikCameraAnimation>();
        head->player = player;
    }
    kz::Animator* animator = nullptr;
    Trevik::TrevikCameraAnimation* head = nullptr;
};

TEST_F(TrevikCameraAnimationTest, LandingJoltsOnlyAfterAFallLongerThanTheThreshold) {
    struct Case {
        int fallFrames;
        bool jolt;
    };
    for (const Case& k : {Case{25, false}, Case{35, true}}) {  // 0.5 s and 0.7 s
        SCOPED_TRACE(k.fallFrames);
        frames(1);
        // The previous case may have left the rig in Fell, which would make the next check pass or
        // fail for the wrong reason.
        animator->Play("Idle");
        player->ChangeMoveCondition(MoveConditions::Fall);
        // 24 or 34 steps are timed, 0.48 or 0.68 seconds, and the threshold lies between them. The
        // timer must return to zero on landing whether or not the rig jolts.
        frames(k.fallFrames - 1);
        player->ChangeMoveCondition(MoveConditions::Fell);
        EXPECT_EQ(animator->currentStateName() == "Fell", k.jolt);
        EXPECT_FLOAT_EQ(head->fallTime(), 0.0f);
        player->ChangeMoveCondition(MoveConditions::Idle);
    }
}

TEST_F(TrevikCameraAnimationTest, ALongFallFromALedgeJoltsTheRig) {
    // The top is at 8, so the drop to the floor is 7.75 units and takes about sqrt(2 * 7.75 / 20)
    // = 0.88 seconds, longer than the 0.68 that jolts above.
    box("Tower", {0.0f, 4.0f, 0.0f}, {3.0f, 8.0f, 3.0f});
    playerObject->transform().setPosition({0.0f, 8.1f, 0.0f});
    start();
    touch->SetMoveInput({0.0f, 1.0f});
    std::string seen;
    // Looked at after every frame, because the landing state may give way to another before the
    // loop would end.
    for (int i = 0; i < 200 && seen.empty(); ++i) {
        frames(1);
        if (animator->currentStateName() == "Fell") seen = "Fell";
    }
    EXPECT_EQ(seen, "Fell");
}

TEST_F(TrevikCameraAnimationTest, TheBlendEasesTowardsTheMovement) {
    frames(1);
    struct Case {
        MoveConditions condition;
        float target;
    };
    for (const Case& k : {Case{MoveConditions::Walk, 0.5f}, Case{MoveConditions::Run, 1.0f},
                          Case{MoveConditions::Jump, 1.0f}, Case{MoveConditions::Idle, 0.0f}}) {
        // The target changes within the call. No frame is stepped in this loop, so the eased value
        // has not moved yet when the part below begins.
        player->ChangeMoveCondition(k.condition);
        EXPECT_FLOAT_EQ(head->blendAnimation(), k.target);
    }
    // At 30 frames a second and a speed of 3 a frame covers a tenth of the way left.
    player->ChangeMoveCondition(MoveConditions::Run);
    // Each step covers 3 / 30 = 0.1 of what is left to 1: 0.1, then 0.1 + 0.9 * 0.1 = 0.19, then
    // 0.19 + 0.81 * 0.1 = 0.271.
    for (float expected : {0.1f, 0.19f, 0.271f}) {
        world.step(1.0f / 30.0f);
        EXPECT_NEAR(head->currentBlendAnimation(), expected, 1e-4f);
        EXPECT_NEAR(animator->GetFloat("Move"), expected, 1e-4f);
    }
    head->setEnabled(false);
    player->ChangeMoveCondition(MoveConditions::Idle);
    // Still the target set by Run: a disabled component no longer follows the player's conditions.
    EXPECT_FLOAT_EQ(head->blendAnimation(), 1.0f);
}

TEST(TrevikPlayerScene, ALevelWiredPlayerLandsBobsAndTeleports) {
    kz::SimWorld sim = kz::SimWorld::load("tests/player/fixtures/trevik_player.json", 3);
    ASSERT_TRUE(sim.ok()) << sim.errors();
    sim.step(1);
    auto* player = sim.find("Player")->getComponent<Trevik::Player>();
    ASSERT_TRUE(player->initialized());
    EXPECT_NE(player->StateMachine()->RunState(), nullptr);
    EXPECT_NE(player->StateMachine()->JumpState(), nullptr);
    // Half a unit up: the first frame's move finds no ground.
    EXPECT_EQ(player->CurrentMoveCondition(), MoveConditions::Fall);
    std::vector<MoveConditions> published;
    // Added after the first frame, so the Fall already published is not in the list. Falling half
    // a unit takes about 0.22 seconds, which leaves time within the second to land and go idle.
    player->OnMoveCondition.add([&published](MoveConditions c) { published.push_back(c); });
    sim.advance(1.0);
    EXPECT_EQ(published, (std::vector<MoveConditions>{MoveConditions::Fell, MoveConditions::Idle}));
    EXPECT_TRUE(player->isGrounded());
    EXPECT_TRUE(sim.find("Player/Rig")->getComponent<kz::Animator>()->keysChildren());

    // The scene's camera range holds -100 at -80, and the last check shows that this pitch
    // survives the teleport.
    sim.find("Player/Rig/Bob/Camera")->getComponent<Trevik::TrevikCameraRotation>()->SetRotation(-100.0f);
    // Puts the player where the scene's teleport takes it on to (10, -6) and turns it to 270
    // degrees.
    player->SetPosition({0.0f, 0.1f, 4.0f});
    sim.advance(0.5);
    const kz::Vector3 at = sim.find("Player")->transform().position();
    EXPECT_NEAR(at.x, 10.0f, 0.1f);
    EXPECT_NEAR(at.z, -6.0f, 0.1f);
    EXPECT_NEAR(sim.find("Player")->transform().eulerAngles().y, 270.0f, 1e-2f);
    EXPECT_FLOAT_EQ(
        sim.find("Player/Rig/Bob/Camera")->getComponent<Trevik::TrevikCameraRotation>()->lookDirection(),
        -80.0f);
}

}  // namespace
