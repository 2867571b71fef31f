#pragma once

#include "platform/app/player_input.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "player/trevik/joystick.h"
#include "player/trevik/run_field.h"

// The stamina bar that gates running. Holding the run button drains the bar
// every tick of the physics step, resting refills it; an empty bar switches
// the run field off until a press finds more than 5 per cent again. The bar's
// image fill amount is the stamina. It also drives the walking stick's
// footsteps: quick while running, off when the run button lifts.
class Stamina : public kz::Behaviour {
public:
    static constexpr float kTick = 0.075f;         // seconds between drain or refill steps
    static constexpr float kRunThreshold = 0.05f;  // fill a run must start above

    float boostStamina = 1.0f;           // divides the drain; 0 or less counts as 1
    float speed_Stamina = 0.0f;          // drained per tick while running
    float reload_speed_Stamina = 0.0f;   // refilled per tick at rest
    kz::Ref<kz::AudioSource> aud;        // plays once when the bar runs empty
    kz::Ref<kz::AudioSource> jumpSound;  // every jump plays it
    bool isrunning = false;
    kz::Ref<kz::Image> timerImage;  // the bar
    kz::Ref<Trevik::Joystick> stick;
    static inline kz::Ref<Stamina> instance;
    kz::Ref<Trevik::RunField> controller;  // the scene's run field, found on the first frame
    float timer = 0.0f;
    // Optional: the player's input record; its sprint (Shift, a pad, a bound
    // run button) presses and releases the run button here.
    kz::Ref<kz::PlayerInput> sprintInput;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // Bound to the run button's press and release.
    void OnPointerDown();
    void OnPointerUP();

private:
    void tick();
    void exhaust();

    bool sprintHeld_ = false;
};
KZ_FIELDS(Stamina, boostStamina, speed_Stamina, reload_speed_Stamina, aud, jumpSound, isrunning, timerImage,
          stick, controller, timer, sprintInput)
KZ_OPS(Stamina, OnPointerDown, OnPointerUP)
