/*
 * Turns button presses into a running state and lets a fixed-interval tick move the bar. Presses
 * arrive either from the bound button or from update, which compares the input record with the
 * previous frame; both end in the same two handlers. The handlers set isrunning, tick reads it to
 * drain or refill, and exhaust clears it at the bottom.
 */
#include "player/stamina.h"

#include "platform/core/time.h"
#include "platform/core/world.h"
#include "player/player_warning.h"

namespace {
// Repeated float drains land a hair above zero; closer than this is empty.
constexpr float kEmpty = 1e-4f;
}  // namespace

void Stamina::awake() {
    instance = this;
}

void Stamina::start() {
    if (!controller) controller = gameObject().world().findObjectOfType<Trevik::RunField>(true);
    if (!timerImage) playerWarning(*this, "Stamina.timerImage is empty; the bar never lets the player run");
}

void Stamina::update() {
    const kz::PlayerInput* record = sprintInput.get();
    const bool held = record && record->sprint;
    if (held && !sprintHeld_) OnPointerDown();
    if (!held && sprintHeld_) OnPointerUP();
    // Stored even when the press was refused or the bar ran dry, so a continued hold does not
    // restart the run; it takes a release and a new press.
    sprintHeld_ = held;
}

void Stamina::OnPointerDown() {
    const kz::Image* bar = timerImage.get();
    if (!bar || bar->fillAmount() <= kRunThreshold) return;
    isrunning = true;
    if (Trevik::RunField* field = controller.get()) field->setEnabled(true);
    if (Trevik::Joystick* joystick = stick.get()) {
        joystick->movingl = true;
        joystick->speedSteps = 0.25f;
    }
}

void Stamina::OnPointerUP() {
    isrunning = false;
    if (Trevik::Joystick* joystick = stick.get()) {
        joystick->movingl = false;
        joystick->speedSteps = 0.5f;
    }
}

void Stamina::fixedUpdate() {
    timer += kz::Time::deltaTime();
    if (timer < kTick) return;
    timer = 0.0f;
    tick();
}

void Stamina::tick() {
    kz::Image* bar = timerImage.get();
    if (!bar) return;
    if (!isrunning) {
        if (bar->fillAmount() != 1.0f) bar->setFillAmount(bar->fillAmount() + reload_speed_Stamina);
        return;
    }
    // A boost of 2 halves the drain: 0.02 per tick becomes 0.01.
    bar->setFillAmount(bar->fillAmount() - speed_Stamina / (boostStamina > 0.0f ? boostStamina : 1.0f));
    if (bar->fillAmount() <= kEmpty) exhaust();
}

void Stamina::exhaust() {
    timerImage->setFillAmount(0.0f);
    isrunning = false;
    if (Trevik::RunField* field = controller.get()) field->setEnabled(false);
    if (kz::AudioSource* sound = aud.get()) sound->Play();
}
