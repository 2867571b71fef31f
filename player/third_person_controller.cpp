#include "player/third_person_controller.h"

#include <limits>
#include <string>

#include "platform/app/input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/quaternion.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

// Engine equality of 2D vectors: closer than 1e-5.
bool isZero(kz::Vector2 v) {
    return v.sqrMagnitude() < 1e-10f;
}

// One wrap into (-360, 360], then the clamp.
float ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return kz::Mathf::Clamp(angle, min, max);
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
    const kz::Vector3 spherePosition(p.x, p.y - GroundedOffset, p.z);
    Grounded = kz::Physics::CheckSphere(spherePosition, GroundedRadius, GroundLayers,
                                        kz::QueryTriggerInteraction::Ignore);
    if (_hasAnimator) _animator->SetBool(_animIDGrounded, Grounded);
}

void ThirdPersonController::CameraRotation() {
    const kz::Vector2 look = _input->look;
    if (look.sqrMagnitude() >= _threshold && !LockCameraPosition) {
        const float m = isCurrentDeviceMouse() ? 1.0f : kz::Time::deltaTime();
        _targetYaw += look.x * m;
        _targetPitch += look.y * m;
    }
    _targetYaw =
        ClampAngle(_targetYaw, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    _targetPitch = ClampAngle(_targetPitch, BottomClamp, TopClamp);
    cameraTarget->transform().setRotation(
        kz::Quaternion::Euler(_targetPitch + CameraAngleOverride, _targetYaw, 0.0f));
}

void ThirdPersonController::Move() {
    const kz::Vector2 move = _input->move;
    const bool moving = !isZero(move);
    float targetSpeed = _input->sprint ? SprintSpeed : MoveSpeed;
    if (!moving) targetSpeed = 0.0f;

    kz::Vector3 velocity = _controller->velocity();
    velocity.y = 0.0f;
    const float currentHorizontalSpeed = velocity.magnitude();
    const float speedOffset = 0.1f;
    const float inputMagnitude = _input->analogMovement ? move.magnitude() : 1.0f;
    const float dt = kz::Time::deltaTime();
    const float rate = kz::Mathf::Clamp01(dt * SpeedChangeRate);

    if (currentHorizontalSpeed < targetSpeed - speedOffset ||
        currentHorizontalSpeed > targetSpeed + speedOffset) {
        _speed = kz::Mathf::Lerp(currentHorizontalSpeed, targetSpeed * inputMagnitude, rate);
        _speed = kz::Mathf::Round(_speed * 1000.0f) / 1000.0f;
    } else {
        _speed = targetSpeed;
    }

    _animationBlend = kz::Mathf::Lerp(_animationBlend, targetSpeed, rate);
    if (_animationBlend < 0.01f) _animationBlend = 0.0f;

    isMove = moving;
    if (moving) {
        const float cameraYaw = _mainCamera.get() ? _mainCamera->transform().eulerAngles().y : 0.0f;
        _targetRotation = kz::Mathf::Atan2(move.x, move.y) * kz::Mathf::Rad2Deg + cameraYaw;
        const float yaw = kz::Mathf::SmoothDampAngle(transform().eulerAngles().y, _targetRotation,
                                                     _rotationVelocity, RotationSmoothTime);
        transform().setRotation(kz::Quaternion::Euler(0.0f, yaw, 0.0f));
    }

    const kz::Vector3 targetDirection =
        kz::Quaternion::Euler(0.0f, _targetRotation, 0.0f) * kz::Vector3::forward();
    _controller->Move(targetDirection * (_speed * dt) + kz::Vector3(0.0f, _verticalVelocity, 0.0f) * dt);

    if (_hasAnimator) {
        _animator->SetFloat(_animIDSpeed, _animationBlend);
        _animator->SetFloat(_animIDMotionSpeed, inputMagnitude);
    }
}

void ThirdPersonController::JumpAndGravity() {
    const float dt = kz::Time::deltaTime();
    if (Grounded) {
        _fallTimeoutDelta = FallTimeout;
        if (_hasAnimator) {
            _animator->SetBool(_animIDJump, false);
            _animator->SetBool(_animIDFreeFall, false);
        }
        // Keeps the capsule pressed to the ground instead of letting the speed build up.
        if (_verticalVelocity < 0.0f) _verticalVelocity = -2.0f;
        if (_input->jump && _jumpTimeoutDelta <= 0.0f) {
            _verticalVelocity = kz::Mathf::Sqrt(JumpHeight * -2.0f * Gravity);
            if (_hasAnimator) _animator->SetBool(_animIDJump, true);
        }
        if (_jumpTimeoutDelta >= 0.0f) _jumpTimeoutDelta -= dt;
    } else {
        _jumpTimeoutDelta = JumpTimeout;
        if (_fallTimeoutDelta >= 0.0f) {
            _fallTimeoutDelta -= dt;
        } else if (_hasAnimator) {
            _animator->SetBool(_animIDFreeFall, true);
        }
        // A jump pressed in the air must not fire on landing.
        _input->jump = false;
    }
    if (_verticalVelocity < _terminalVelocity) _verticalVelocity += Gravity * dt;
}

kz::Vector3 ThirdPersonController::capsuleCentre() const {
    return _controller.get() ? transform().TransformPoint(_controller->center) : transform().position();
}

void ThirdPersonController::OnFootstep(float weight) {
    if (weight > 0.5f && !FootstepAudioClips.empty()) {
        const int index = kz::Random::Range(0, static_cast<int>(FootstepAudioClips.size()));
        kz::AudioSource::PlayClipAtPoint(FootstepAudioClips[static_cast<size_t>(index)], capsuleCentre(),
                                         FootstepAudioVolume);
    }
}

void ThirdPersonController::OnLand(float weight) {
    if (weight > 0.5f)
        kz::AudioSource::PlayClipAtPoint(LandingAudioClip, capsuleCentre(), FootstepAudioVolume);
}
