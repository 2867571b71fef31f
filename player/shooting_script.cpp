/*
 * Fires the pistol around one ready flag, shoot. update() needs the pistol in hand, shoot set and
 * the trigger held, then goes to fire() or, without ammo, to emptyGun(). fire() clears shoot and
 * starts shoot_pause(), which sets it again after the pause. The muzzle flash is hidden by a
 * routine of its own, so its length does not follow the pause between shots.
 */
#include "player/shooting_script.h"

#include <string>

#include "platform/app/cursor.h"
#include "platform/app/input.h"
#include "player/projectile.h"

namespace {
// The problems a pistol warns about once each.
enum Problem { kNoBullet, kNoPoint, kNoDeathHook };
}  // namespace

void ShootingScript::checkFields(const ShootingScript& gun, kz::LoadContext& ctx) {
    if (gun.scorostrlenost < 0.0f)
        ctx.fieldError("scorostrlenost",
                       "must be 0 seconds or more, got " + std::to_string(gun.scorostrlenost));
}

void ShootingScript::awake() {
    instance = this;
}

void ShootingScript::start() {
    // Overrides the value loaded from the scene, so the first shot waits for start_timer() even if
    // shoot was saved as true.
    shoot = false;
    startTimer_ = startRoutine(start_timer());
}

void ShootingScript::starttimer() {
    stopRoutine(startTimer_);
    startTimer_ = startRoutine(start_timer());
}

void ShootingScript::onPointerDownRaceButton() {
    pressShootButton = true;
}

void ShootingScript::onPointerUpRaceButton() {
    pressShootButton = false;
}

kz::Routine ShootingScript::start_timer() {
    co_await kz::wait(kStartLock);
    shoot = true;
}

kz::Routine ShootingScript::shoot_pause() {
    co_await kz::wait(scorostrlenost);
    shoot = true;
}

kz::Routine ShootingScript::falseLight() {
    // pistol is read again after the first wait: in hand throughout gives 0.1 s, put away
    // meanwhile 0.1 + 0.05 = 0.15 s, already away at the start 0.05 s.
    if (pistol) co_await kz::wait(kFlash);
    if (!pistol) co_await kz::wait(kFlashTail);
    if (kz::GameObject* flash = ligh.get()) flash->setActive(false);
}

bool ShootingScript::triggerHeld() const {
    return pressShootButton ||
           (kz::Cursor::lockState() == kz::CursorLockMode::Locked && kz::Input::GetMouseButton(0));
}

void ShootingScript::update() {
    if (!pistol || !shoot || !triggerHeld()) return;
    if (ammo <= 0)
        emptyGun();
    else
        fire();
}

void ShootingScript::fire() {
    emptyGunCalled_ = false;
    shoot = false;
    startRoutine(shoot_pause());
    if (anim_player) anim_player->Restart("shooting");

    const kz::Rigidbody* prototype = Projectile::bodyOf(bullet.get());
    // A missing template or point stops only the launch; the flash, the sound and the ammo count
    // go on.
    if (!prototype)
        warned_.warn(*this, kNoBullet,
                     "ShootingScript.bullet is not set or has no Rigidbody; shots fly nothing");
    else if (!point)
        warned_.warn(*this, kNoPoint, "ShootingScript.point is not set; shots fly nothing");
    else
        Projectile::launch(*prototype, point->transform(), static_cast<float>(SpeedAim));

    if (kz::GameObject* flash = ligh.get()) {
        flash->setActive(true);
        // A quicker next shot restarts the flash rather than letting the old one cut it short.
        stopRoutine(flash_);
        flash_ = startRoutine(falseLight());
    }
    if (aud) aud->PlayOneShot(fire_sound);
    // Going from 1 to 0 does not raise onEmptyGun yet; that waits for an update() after the pause
    // with the trigger held.
    --ammo;
    if (ammo_text) ammo_text->text = std::to_string(ammo);
}

void ShootingScript::emptyGun() {
    if (emptyGunCalled_) return;
    // shoot stays set while the gun is empty, so without this latch a held trigger would invoke
    // the event every frame. It is set before Invoke, so a listener that leads back here does not
    // raise it twice.
    emptyGunCalled_ = true;
    if (onEmptyGun.GetPersistentEventCount() == 0 && onEmptyGun.listenerCount() == 0)
        warned_.warn(*this, kNoDeathHook,
                     "ShootingScript.onEmptyGun calls nothing; the empty gun kills no one");
    onEmptyGun.Invoke();
}
