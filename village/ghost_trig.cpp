/*
 * Sorts what enters the ghost's trigger by tag: thrown objects make it spin, and the player's
 * touch starts the death sequence. The flags dying_ and touched_ exclude each other, since
 * whichever is set first keeps the other's routine from starting. The delayed steps run in
 * deathVare() and deathTimer(), and the survival's scoring is reached through the two bound
 * events.
 */
#include "village/ghost_trig.h"

#include "platform/assets/instantiate.h"
#include "platform/core/world.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"
#include "village/game_controller.h"
#include "village/random_death.h"

namespace {
// What the player throws at the ghost, and the survival player's object.
constexpr const char* kStone = "kamen";
constexpr const char* kMug = "mug";
constexpr const char* kCucumber = "ogurez";
constexpr const char* kSurvivalPlayer = "cont";

enum Problem { kNoAnimator, kNoDropping, kNoPlayer, kNoDeathScreens, kNoScreamer, kNoPanel };
}  // namespace

// In the survival the tagged object replaces whatever the scene set as player; in the village the
// scene's reference is kept.
void GhostTrig::start() {
    if (!surv) return;
    player = gameObject().world().findWithTag(kSurvivalPlayer);
    if (!player) warned_.warn(*this, kNoPlayer, "GhostTrig: no object tagged \"cont\" to take at the touch");
}

void GhostTrig::onTriggerEnter(kz::Collider& other) {
    if (other.compareTag(kStone)) {
        spin();
        // A ghost that has caught the player stays for the end of the death sequence.
        if (surv && !dying_ && !touched_) {
            dying_ = true;
            startRoutine(deathVare());
        }
    } else if (other.compareTag(kMug)) {
        spin();
    } else if (other.compareTag(kCucumber)) {
        spin();
        if (kakaxa && kakaPoint)
            kz::Instantiate(kakaxa.get(), kakaPoint->position(), kakaPoint->rotation());
        else
            warned_.warn(*this, kNoDropping, "GhostTrig: kakaxa or kakaPoint is not set; no dropping falls");
    } else if (other.compareTag(Tags::kPlayer1)) {
        touched();
    }
}

void GhostTrig::spin() {
    if (kz::Animator* animator = anim.get())
        animator->Play("rotate");
    else
        warned_.warn(*this, kNoAnimator, "GhostTrig: anim is not set; the ghost does not spin");
}

void GhostTrig::touched() {
    // A ghost already hit to death in the survival spins out harmless.
    if (touched_ || dying_) return;
    // Returns before touched_ is set, so a touch ignored at level 0 does not use up the ghost's
    // one kill. Without a controller, state() supplies the stored level.
    if (!surv && GameController::state().level == 0) return;
    // Set before the routine starts, so a second touch during its waits cannot begin another death
    // sequence.
    touched_ = true;
    if (player)
        player->setActive(false);
    else
        warned_.warn(*this, kNoPlayer, "GhostTrig: player is not set; the player is not taken");
    if (!screamer) warned_.warn(*this, kNoScreamer, "GhostTrig: screamer is not set");
    setShown(screamer, true);
    startRoutine(deathTimer());
}

kz::Routine GhostTrig::deathTimer() {
    co_await kz::wait(kScreamTime);
    setShown(screamer, false);
    // A survival scene may do without randomDeath, so its absence is reported for the village
    // alone.
    if (randomDeath* screens = randomDeath::instance.get())
        screens->deathStartVare();
    else if (!surv)
        warned_.warn(*this, kNoDeathScreens, "GhostTrig: the scene has no randomDeath to show Vare's screen");
    co_await kz::wait(kPanelDelay);
    if (!deathUI) warned_.warn(*this, kNoPanel, "GhostTrig: deathUI is not set");
    setShown(deathUI, true);
    // Comes 3 s after the touch, 1 s of screamer plus 2 s of death screen, with the panel already
    // asked to show.
    if (surv) onSurvivalDeath.Invoke();
}

kz::Routine GhostTrig::deathVare() {
    co_await kz::wait(kDyingTime);
    // Invoked before the destruction because the event belongs to this component, which goes with
    // its object.
    onSurvivalKill.Invoke();
    kz::Destroy(&gameObject());
}
