#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/character_controller.h"

// Moves the challenge-series character relative to the follow camera: walk or
// sprint, smooth turning, jump and gravity, locomotion animation parameters and
// footstep and landing sounds. Needs a CharacterController and a PlayerInput on
// its object and a scene-set cameraTarget.
class ThirdPersonController : public kz::Behaviour {
public:
    bool isMove = false;                            // the move input was non-zero this frame
    kz::Ref<kz::GameObject> touch_panel;            // scene-set; kept for the scene, not read
    float MoveSpeed = 2.0f;                         // units per second
    float SprintSpeed = 5.335f;                     // units per second
    float RotationSmoothTime = 0.12f;               // seconds to turn towards the travel direction
    float SpeedChangeRate = 10.0f;                  // acceleration and deceleration factor
    kz::AudioClip LandingAudioClip;                 // scene-set
    std::vector<kz::AudioClip> FootstepAudioClips;  // scene-set; one plays per footstep
    float FootstepAudioVolume = 0.5f;               // [Limit: 0..1]
    float JumpHeight = 1.2f;                        // units
    float Gravity = -15.0f;                         // units per second squared
    float JumpTimeout = 0.5f;                       // seconds after landing before the next jump
    float FallTimeout = 0.15f;                      // seconds in the air before the fall animation
    bool Grounded = true;                           // result of the last ground check
    float GroundedOffset = -0.14f;                  // vertical offset of the ground-check sphere
    float GroundedRadius = 0.28f;                   // radius of the ground-check sphere
    int GroundLayers = 1;                           // scene-set layer mask; the Default layer unless told
    kz::Ref<kz::GameObject> cameraTarget;           // scene-set; the follow camera tracks it
    float TopClamp = 70.0f;                         // highest camera pitch, degrees
    float BottomClamp = -30.0f;                     // lowest camera pitch, degrees
    float CameraAngleOverride = 0.0f;               // degrees added to the pitch
    bool LockCameraPosition = false;                // ignore look input

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;

    // Clears the move input; the character decelerates from its current speed.
    void dontMove();
    // Animation events; `weight` is the clip's blend weight in [0, 1].
    void OnFootstep(float weight);
    void OnLand(float weight);

private:
    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void CameraRotation();
    bool ready() const;
    kz::Vector3 capsuleCentre() const;

    float _targetYaw = 0.0f;
    float _targetPitch = 0.0f;
    float _speed = 0.0f;
    float _animationBlend = 0.0f;
    float _targetRotation = 0.0f;
    float _rotationVelocity = 0.0f;
    float _verticalVelocity = 0.0f;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0.0f;
    float _fallTimeoutDelta = 0.0f;

    static constexpr const char* _animIDSpeed = "Speed";
    static constexpr const char* _animIDGrounded = "Grounded";
    static constexpr const char* _animIDJump = "Jump";
    static constexpr const char* _animIDFreeFall = "FreeFall";
    static constexpr const char* _animIDMotionSpeed = "MotionSpeed";

    kz::Ref<kz::Animator> _animator;
    kz::Ref<kz::CharacterController> _controller;
    kz::Ref<kz::PlayerInput> _input;
    kz::Ref<kz::GameObject> _mainCamera;
    static constexpr float _threshold = 0.01f;
    bool _hasAnimator = false;
};
KZ_FIELDS(ThirdPersonController, isMove, touch_panel, MoveSpeed, SprintSpeed, RotationSmoothTime,
          SpeedChangeRate, LandingAudioClip, FootstepAudioClips, FootstepAudioVolume, JumpHeight, Gravity,
          JumpTimeout, FallTimeout, Grounded, GroundedOffset, GroundedRadius, GroundLayers, cameraTarget,
          TopClamp, BottomClamp, CameraAngleOverride, LockCameraPosition)
KZ_OPS(ThirdPersonController, dontMove, OnFootstep, OnLand)
