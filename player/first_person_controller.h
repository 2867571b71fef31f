#pragma once

#include <vector>

#include "platform/anim/animator.h"
#include "platform/app/keyboard_mouse_controls.h"
#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/character_controller.h"
#include "player/touch_field.h"

// Moves the player of the village scenes in the first person: walking, and
// running while the stamina bar allows it, jumping and falling, footsteps and
// the camera bob ("walk" 0 stand, 1 walk, 2 run on anim_camera, an animator on
// the camera rig). The view turns only while the touch-look field is pressed
// (or the keyboard-and-mouse controls look, with a locked pointer or a
// gamepad); the look stick's hold aims with its own, slower sensitivity. Look
// sensitivities come from the stored "sens0" and "sens1". Needs a
// CharacterController and a PlayerInput on its object, a touch-look field and a
// Stamina in the scene; without one it stands still and says so once.
class FirstPersonController : public kz::Behaviour {
public:
    bool groundStay = false;          // the last capsule contact was tagged "ground"
    kz::Ref<TouchField> touch_panel;  // scene-set
    float MoveSpeed = 4.0f;
    float SprintSpeed = 6.0f;
    float RotationSpeed = 1.0f;  // look sensitivity, from "sens0"
    float RotationShoot = 1.0f;  // aiming look sensitivity, from "sens1"
    float SpeedChangeRate = 10.0f;
    float JumpHeight = 1.2f;
    float Gravity = -15.0f;
    float JumpTimeout = 0.1f;  // seconds after landing before the next jump
    float FallTimeout = 0.15f;
    bool Grounded = true;
    float GroundedOffset = -0.14f;
    float GroundedRadius = 0.5f;
    int GroundLayers = 1;                  // scene-set layer mask; the Default layer unless told
    kz::Ref<kz::GameObject> cameraTarget;  // the camera's pivot: its local rotation is the pitch
    float TopClamp = 90.0f;                // degrees
    float BottomClamp = -90.0f;            // degrees

    bool movingl = false;  // the move input is non-zero
    bool isrun = false;
    std::vector<kz::AudioClip> stepsAudio;
    kz::Ref<kz::AudioSource> audioSource;
    kz::Ref<kz::Animator> anim_camera;  // the camera bob, int "walk"
    kz::Ref<kz::Animator> anim_skin;    // held for the scene, not driven
    float stepTimer = 0.0f;
    float speedSteps = 0.65f;  // seconds between footsteps
    static inline kz::Ref<FirstPersonController> instance;

    void awake() override;
    void start() override;
    void update() override;
    void onControllerColliderHit(kz::ControllerHit& hit) override;

    // Reads the look sensitivities again from the store ("sens0", "sens1"; 0 when absent).
    void lookSensSet();
    // Stops the player at once: no move, no view turning, no run.
    void ControllerDontMove();

private:
    bool ready();
    void JumpAndGravity();
    void GroundedCheck();
    void Move();
    void Footsteps();
    void turn(float yawSensitivity, float pitchStep);
    bool desktopLooks() const;

    float _targetPitch = 0.0f;
    float _speed = 0.0f;
    float _rotationVelocity = 0.0f;
    float _verticalVelocity = 0.0f;
    float _terminalVelocity = 53.0f;
    float _jumpTimeoutDelta = 0.0f;
    float _fallTimeoutDelta = 0.0f;
    kz::Ref<kz::KeyboardMouseControls> _playerInput;
    kz::Ref<kz::CharacterController> _controller;
    kz::Ref<kz::PlayerInput> _input;
    kz::Ref<kz::GameObject> _mainCamera;
    static constexpr float _threshold = 0.01f;
    bool warned_ = false;
};
KZ_FIELDS(FirstPersonController, groundStay, touch_panel, MoveSpeed, SprintSpeed, RotationSpeed,
          RotationShoot, SpeedChangeRate, JumpHeight, Gravity, JumpTimeout, FallTimeout, Grounded,
          GroundedOffset, GroundedRadius, GroundLayers, cameraTarget, TopClamp, BottomClamp, movingl, isrun,
          stepsAudio, audioSource, anim_camera, anim_skin, stepTimer, speedSteps)
KZ_OPS(FirstPersonController, lookSensSet, ControllerDontMove)
