/*
 * Turns the input record into character movement in update and into camera aim in lateUpdate. Each
 * frame settles the vertical speed first, then tests the ground, then makes one capsule move that
 * joins both directions, so the jump step works with Grounded as the frame before left it. Both
 * passes do nothing unless the controller, input record and camera target exist. The heading
 * follows the main camera's yaw, and the animator, when there is one, mirrors the outcome.
 */
#include "player/third_person_controller.h"

#include <limits>
#include <string>

#include "platform/app/input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "player/character_motion.h"
#include "player/footstep.h"

namespace {

// Engine equality of 2D vectors: closer than 1e-5.
bool isZero(kz::Vector2 v) {
    return v.sqrMagnitude() < 1e-10f;
}

// A finger on the screen means the look comes from the touch controls, whose
// values are rates; the mouse gives a movement that is already per frame.
bool isCurrentDeviceMouse() {
    return kz::Input::touchCount() == 0 && kz::Input::mousePresent();
}

}  // namespace

void ThirdPersonController::awake() {
    if (!_mainCamera.get()) _mainCamera = gameObject().world().findWithTag("MainCamera");
}

void ThirdPersonController::start() {
    if (cameraTarget.get()) _targetYaw = cameraTarget->transform().rotation().eulerAngles().y;
    _animator = gameObject().getComponent<kz::Animator>();
    _hasAnimator = _animator.get() != nullptr;
    _controller = gameObject().getComponent<kz::CharacterController>();
    _input = gameObject().getComponent<kz::PlayerInput>();
    _jumpTimeoutDelta = JumpTimeout;
    _fallTimeoutDelta = FallTimeout;

    // A scene missing a part would leave the player frozen without a word.
    const std::string who = "object \"" + gameObject().name + "\": ThirdPersonController";
    if (!_controller.get()) kz::Log::error("player", who + " needs a CharacterController on its object");
    if (!_input.get()) kz::Log::error("player", who + " needs a PlayerInput on its object");
    if (!cameraTarget.get()) kz::Log::error("player", who + ".cameraTarget is not set");
}

bool ThirdPersonController::ready() const {
    return _controller.get() && _input.get() && cameraTarget.get();
}

void ThirdPersonController::update() {
    // Fetched again each frame, so an animator swapped during play is picked up; the controller
    // and input record are looked up only in start.
    _animator = gameObject().getComponent<kz::Animator>();
    _hasAnimator = _animator.get() != nullptr;
    if (!ready()) return;

    JumpAndGravity();
    GroundedCheck();
    Move();
}

void ThirdPersonController::lateUpdate() {
    if (!ready()) return;
    CameraRotation();
}

void ThirdPersonController::dontMove() {
    if (_input.get()) _input->move = kz::Vector2(0.0f, 0.0f);
}

void ThirdPersonController::GroundedCheck() {
    const kz::Vector3 p = transform().position();
    // Subtracting the negative default raises the centre: from y 1 to 1.14, so a sphere of radius
    // 0.28 reaches down to 0.86, which is 0.14 below the object's origin.
    const kz::Vector3 spherePosition(p.x, p.y - GroundedOffset, p.z);
    Grounded = kz::Physics::CheckSphere(spherePosition, GroundedRadius, GroundLayers,
                                        kz::QueryTriggerInteraction::Ignore);
    if (_hasAnimator) _animator->SetBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::CameraRotation() {
    const kz::Vector2 look = _input->look;
    // The threshold meets a squared length, so 0.01 means that a look shorter than 0.1 is ignored.
    if (look.sqrMagnitude() >= _threshold && !LockCameraPosition) {
        const float m = isCurrentDeviceMouse() ? 1.0f : kz::Time::deltaTime();
        _targetYaw += look.x * m;
        _targetPitch += look.y * m;
    }
    _targetYaw =
        ClampAngle(_targetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    _targetPitch = ClampAngle(_targetPitch, BottomClamp, TopClamp);
    // The override is added after the clamp, so it can carry the pitch past TopClamp: 70 plus 10
    // gives 80.
    cameraTarget->transform().setRotation(
        kz::Quaternion::Euler(_targetPitch + CameraAngleOverride, _targetYaw, 0.0f));
}

void ThirdPersonController::Move() {
    const kz::Vector2 move = _input->move;
    const bool moving = !isZero(move);
    float targetSpeed = _input->sprint ? SprintSpeed : MoveSpeed;
    if (!moving) targetSpeed = 0.0f;

    kz::Vector3 velocity = _controller->velocity();
    // Without this, falling or jumping would count as running speed.
    velocity.y = 0.0f;
    const float inputMagnitude = _input->analogMovement ? move.magnitude() : 1.0f;
    const float dt = kz::Time::deltaTime();
    // Capped at 1 so a long frame lands on the target instead of overshooting: with a factor of
    // 10, 0.02 s gives 0.2 and 0.5 s gives 1.
    const float rate = kz::Mathf::Clamp01(dt * SpeedChangeRate);
    _speed = approachSpeed(velocity.magnitude(), targetSpeed, inputMagnitude, rate);

    _animationBlend = kz::Mathf::Lerp(_animationBlend, targetSpeed, rate);
    if (_animationBlend < 0.01f) _animationBlend = 0.0f;

    isMove = moving;
    if (moving) {
        const float cameraYaw = _mainCamera.get() ? _mainCamera->transform().eulerAngles().y : 0.0f;
        // Atan2 takes x first so that forward is 0 degrees and right is 90; with the camera at 30,
        // pushing right heads for 120.
        _targetRotation = kz::Mathf::Atan2(move.x, move.y) * kz::Mathf::Rad2Deg + cameraYaw;
        const float yaw = kz::Mathf::SmoothDampAngle(transform().eulerAngles().y, _targetRotation,
                                                     _rotationVelocity, RotationSmoothTime);
        transform().setRotation(kz::Quaternion::Euler(0.0f, yaw, 0.0f));
    }

    // Travel follows the target heading, not the smoothed yaw, so the path changes at once while
    // the body is still turning. With no input the last heading stays, and the character slows
    // down along it.
    const kz::Vector3 targetDirection =
        kz::Quaternion::Euler(0.0f, _targetRotation, 0.0f) * kz::Vector3::forward();
    _controller->Move(targetDirection * (_speed * dt) + kz::Vector3(0.0f, _verticalVelocity, 0.0f) * dt);

    if (_hasAnimator) {
        _animator->SetFloat(_animIDSpeed, _animationBlend);
        _animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
    }
}

void ThirdPersonController::JumpAndGravity() {
    const JumpStep step = stepJumpAndGravity(
        Grounded, _input->jump, {_verticalVelocity, _jumpTimeoutDelta, _fallTimeoutDelta},
        {JumpHeight, Gravity, JumpTimeout, FallTimeout, _terminalVelocity}, kz::Time::deltaTime());
    if (!_hasAnimator) return;
    if (Grounded) {
        // Jump is not touched in the air; a grounded frame without a take-off clears it.
        _animator->SetBool(_animIDJump, step.jumped);
        _animator->SetBool(_animIDFreeFall, false);
    } else if (step.freeFall) {
        _animator->SetBool(_animIDFreeFall, true);
    }
}

kz::Vector3 ThirdPersonController::capsuleCentre() const {
    return _controller.get() ? transform().TransformPoint(_controller->center) : transform().position();
}

void ThirdPersonController::OnFootstep(float weight) {
    // Of two blended clips whose weights sum to 1, at most one passes half, so a step sounds once.
    if (weight <= 0.5f) return;
    if (const kz::AudioClip* clip = pickFootstep(FootstepAudioClips))
        kz::AudioSource::PlayClipAtPoint(*clip, capsuleCentre(), FootstepAudioVolume);
}

void ThirdPersonController::OnLand(float weight) {
    if (weight > 0.5f)
        kz::AudioSource::PlayClipAtPoint(LandingAudioClip, capsuleCentre(), FootstepAudioVolume);
}
