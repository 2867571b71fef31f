#pragma once

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/interactive.h"
#include "player/warned_once.h"
#include "village/timed_hint.h"

// Didovi, after Vare: once her order is done he hands over his jar and shows
// the gym; once the laser is down (GameController.isLazerDestroy) he shows the
// ending. Until then he says "not yet".
class DidoviInteract : public IRL::Interactive {
public:
    static constexpr int kJarSlot = 12;          // inventory slot of the jar
    static constexpr float kHintSeconds = 2.0f;  // scaled time his hints show

    kz::Ref<kz::GameObject> podskazka1;  // hint: Vare first
    kz::Ref<kz::GameObject> podskazka2;  // hint: not yet
    kz::Ref<kz::GameObject> banka;       // the jar on display
    kz::Ref<kz::AudioSource> audTalk;
    kz::Ref<kz::GameObject> kachalka;  // the gym
    kz::Ref<kz::GameObject> finishKT;  // the ending

    void awake() override;
    void Interact() override;

private:
    // Hands over the jar unless the player has it already; false when there was none to give.
    bool giveJar();

    TimedHint hint_;
    WarnedOnce warned_;
};
KZ_FIELDS_BASE(DidoviInteract, IRL::Interactive, podskazka1, podskazka2, banka, audTalk, kachalka, finishKT)
KZ_OPS(DidoviInteract, Interact)
