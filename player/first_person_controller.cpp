/*
 * Turns the input record into motion, footsteps and view changes once per frame. start() fetches
 * the components and the stored sensitivities, and update() does nothing until ready() finds the
 * needed parts. JumpAndGravity sets the vertical speed that Move applies together with the eased
 * horizontal one, and Footsteps reads the movingl, isrun and speedSteps that Move has just set.
 * Turning comes last, so a new heading affects movement from the next frame on.
 */
#include "player/first_person_controller.h"

#include <string>

#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/store/store.h"
#include "player/character_motion.h"
#include "player/footstep.h"
#include "player/player_warning.h"
#include "player/stamina.h"

namespace {
// Compares the squared length, so vectors shorter than 1e-5 count as zero.
bool isZero(kz::Vector2 v) {
    return v.sqrMagnitude() < 1e-10f;
}
}  // namespace

void FirstPersonController::awake() {
    if (!_mainCamera) _mainCamera = gameObject().world().findWithTag("MainCamera");
    instance = this;
}

void FirstPersonController::start() {
    _controller = gameObject().getComponent<kz::CharacterController>();
    _input = gameObject().getComponent<kz::PlayerInput>();
    _playerInput = gameObject().getComponent<kz::KeyboardMouseControls>();
    const kz::Store& store = kz::Store::current();
    // These reads replace whatever sensitivities the scene set, even when the store has no value
    // and the fallback is used.
    RotationSpeed = store.getFloat("sens0", 1.0f);
    RotationShoot = store.getFloat("sens1", 0.02f);
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;
}

// A scene missing a part leaves the player standing; it says what is missing once.
bool FirstPersonController::ready() {
    // Names only the first part missing, in this order. The test runs every frame, so a Stamina
    // that appears later lets the player move. _playerInput is not required, as desktopLooks()
    // copes without it.
    const char* missing = !_controller         ? "a CharacterController on its object"
                          : !_input            ? "a PlayerInput on its object"
                          : !touch_panel       ? "its touch_panel (a TouchField)"
                          : !Stamina::instance ? "a Stamina in the scene"
                                               : nullptr;
    if (!missing) return true;
    if (!warned_)
        playerWarning(*this,
                      std::string("FirstPersonController needs ") + missing + "; the player does not move");
    warned_ = true;
    return false;
}

void FirstPersonController::update() {
    if (!ready()) return;
    // Works with Grounded from the previous frame's check, so a landing or a step off a ledge
    // reaches the jump logic one frame later.
    JumpAndGravity();
    GroundedCheck();
    Move();
    Footsteps();
    if (touch_panel->pressed || desktopLooks()) turn(RotationSpeed, -_input->look.y * RotationSpeed);
    // Both turns apply when both are held. With RotationShoot at 0.02, a look of (10, 10) yaws 0.2
    // degrees and pitches 0.04.
    if (touch_panel->pressedStick) turn(RotationShoot, _input->look.y * RotationShoot * 0.2f);
}

void FirstPersonController::JumpAndGravity() {
    // The braces fill both structs by position, so their order must match the declarations; two
    // swapped floats would still compile.
    stepJumpAndGravity(Grounded, _input->jump, {_verticalVelocity, _jumpTimeoutDelta, _fallTimeoutDelta},
                       {JumpHeight, Gravity, JumpTimeout, FallTimeout, _terminalVelocity},
                       kz::Time::deltaTime());
}

void FirstPersonController::GroundedCheck() {
    // A negative offset raises the sphere: at -0.14 its centre is 0.14 above the origin, and with
    // radius 0.5 it reaches 0.36 below it.
    const kz::Vector3 p = transform().position();
    Grounded = kz::Physics::CheckSphere({p.x, p.y - GroundedOffset, p.z}, GroundedRadius, GroundLayers,
                                        kz::QueryTriggerInteraction::Ignore);
}

void FirstPersonController::Move() {
    float speed = MoveSpeed;
    // Leaving the ground ends a run, so the speed of a running jump eases back toward MoveSpeed in
    // the air.
    isrun = Stamina::instance->isrunning && _input->sprint && Grounded;
    speedSteps = isrun ? 0.3f : 0.65f;
    if (isrun) speed = SprintSpeed;

    const kz::Vector2 move = _input->move;
    const float targetSpeed = isZero(move) ? 0.0f : speed;
    kz::Vector3 velocity = _controller->velocity();
    // Falling speed must not count as walking speed in the easing below.
    velocity.y = 0.0f;
    // An analog stick pushed halfway gives 0.5 and eases toward half the target speed; other input
    // always asks for all of it.
    const float inputMagnitude = _input->analogMovement ? move.magnitude() : 1.0f;
    const float dt = kz::Time::deltaTime();
    _speed = approachSpeed(velocity.magnitude(), targetSpeed, inputMagnitude,
                           kz::Mathf::Clamp01(dt * SpeedChangeRate));

    movingl = !isZero(move);
    const kz::Vector3 direction =
        movingl ? transform().right() * move.x + transform().forward() * move.y : kz::Vector3::zero();
    // The direction is normalized so that _speed alone sets the pace and a diagonal is no faster
    // than walking straight.
    _controller->Move(direction.normalized() * (_speed * dt) +
                      kz::Vector3(0.0f, _verticalVelocity, 0.0f) * dt);
}

void FirstPersonController::Footsteps() {
    kz::Animator* bob = anim_camera.get();
    if (movingl && Grounded) {
        if (bob) bob->SetInteger("walk", 1);
        stepTimer += kz::Time::deltaTime();
        // The timer keeps its value while the player stands or is airborne, so the next step may
        // come early. At 0.65 and 0.02 seconds a frame, a step sounds on the 33rd frame.
        if (stepTimer >= speedSteps) {
            playFootstep(audioSource.get(), stepsAudio);
            stepTimer = 0.0f;
        }
    }
    if (!bob) return;
    // isrun implies Grounded, so moving in the air writes nothing here and the bob keeps its last
    // value.
    if (isrun && movingl) bob->SetInteger("walk", 2);
    if (!movingl) bob->SetInteger("walk", 0);
}

// Look values are per frame already (pixels moved), so no frame time here.
void FirstPersonController::turn(float yawSensitivity, float pitchStep) {
    const kz::Vector2 look = _input->look;
    // The threshold applies to the squared length: looks shorter than 0.1 are ignored.
    if (look.sqrMagnitude() < _threshold) return;
    _rotationVelocity = look.x * yawSensitivity;
    _targetPitch = ClampAngle(_targetPitch + pitchStep, BottomClamp, TopClamp);
    if (kz::GameObject* pivot = cameraTarget.get())
        pivot->transform().setLocalRotation(kz::Quaternion::Euler(_targetPitch, 0.0f, 0.0f));
    // Yaw turns the whole body while pitch turns only the pivot, so looking up or down does not
    // tilt the directions Move takes from this transform.
    transform().Rotate(kz::Vector3::up() * _rotationVelocity, kz::Space::World);
}

bool FirstPersonController::desktopLooks() const {
    const kz::KeyboardMouseControls* keys = _playerInput.get();
    return keys && keys->looking();
}

void FirstPersonController::onControllerColliderHit(kz::ControllerHit& hit) {
    const kz::GameObject* touched = hit.gameObject();
    groundStay = touched && touched->tag() == "ground";
}

void FirstPersonController::lookSensSet() {
    const kz::Store& store = kz::Store::current();
    RotationSpeed = store.getFloat("sens0", 0.0f);
    RotationShoot = store.getFloat("sens1", 0.0f);
}

// Each reference is tested first, so this also works before start(). It is not a lock: input
// written afterwards moves the player again.
void FirstPersonController::ControllerDontMove() {
    if (kz::PlayerInput* record = _input.get()) record->move = {};
    if (TouchField* field = TouchField::instance.get()) field->pressed = false;
    isrun = false;
}
