#pragma once

#include "platform/anim/animator.h"
#include "platform/assets/fields.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_event.h"
#include "player/warned_once.h"

// The pistol, one per scene. While it is in hand and the fire button is held
// (or the left mouse button, with the pointer locked) it fires a copy of
// `bullet` from `point` every `scorostrlenost` seconds, the first 1 s after the
// scene starts. Fired empty, it calls `onEmptyGun` once (the death screen's
// hook) until the gun is refilled. Refill: set `ammo`, the label and `shoot`.
class ShootingScript : public kz::Behaviour {
public:
    static constexpr float kStartLock = 1.0f;   // seconds before the first shot
    static constexpr float kFlash = 0.1f;       // seconds the muzzle flash shows
    static constexpr float kFlashTail = 0.05f;  // longer once the pistol is put away

    kz::Ref<kz::Transform> bullet;      // the projectile template, with a Rigidbody
    kz::Ref<kz::GameObject> point;      // launch point: position, rotation, forward
    kz::Ref<kz::GameObject> ligh;       // the muzzle flash
    bool pistol = false;                // the pistol is in hand
    int SpeedAim = 10;                  // newtons along the launch point's forward, for one fixed step
    kz::Ref<kz::Animator> anim_player;  // plays "shooting" per shot
    float scorostrlenost = 0.5f;        // seconds of scaled time between shots [Limit: >= 0]
    kz::Ref<kz::AudioSource> aud;
    kz::AudioClip fire_sound;
    bool shoot = true;  // ready to fire
    static inline kz::Ref<ShootingScript> instance;
    bool pressShootButton = false;  // the fire button is held
    int ammo = 0;                   // shots left
    kz::Ref<kz::Text> ammo_text;
    kz::WidgetEvent<> onEmptyGun;  // fired empty: where the death screen is bound

    // A negative pause has no meaning.
    static void checkFields(const ShootingScript& gun, kz::LoadContext& ctx);

    void awake() override;
    void start() override;
    void update() override;

    // Locks the gun for 1 s again.
    void starttimer();
    void onPointerDownRaceButton();
    void onPointerUpRaceButton();

private:
    kz::Routine start_timer();
    kz::Routine shoot_pause();
    kz::Routine falseLight();
    bool triggerHeld() const;
    void fire();
    void emptyGun();

    kz::RoutineHandle startTimer_;
    kz::RoutineHandle flash_;
    bool emptyGunCalled_ = false;  // latched until the next shot
    WarnedOnce warned_;
};
KZ_FIELDS(ShootingScript, bullet, point, ligh, pistol, SpeedAim, anim_player, scorostrlenost, aud, fire_sound,
          shoot, pressShootButton, ammo, ammo_text, onEmptyGun)
KZ_VALIDATE(ShootingScript, ShootingScript::checkFields)
KZ_OPS(ShootingScript, starttimer, onPointerDownRaceButton, onPointerUpRaceButton)
