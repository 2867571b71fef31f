/*
 * Turns the player's calm visits into angry lines and then the quest offer, with `x` holding the
 * progress between them. Independently of the visits, update silences the background voice for as
 * long as the speech source is playing, whichever line it is.
 */
#include "village/didu_quest_trig.h"

#include "shell/panel_helpers.h"
#include "shell/tags.h"
#include "village/game_controller.h"
#include "village/random_death.h"
#include "village/voice_lines.h"

DiduQuestTrig::DiduQuestTrig() : TagTrigger(Tags::kPlayer1) {}

void DiduQuestTrig::entered(kz::Collider&) {
    // An aggressive village ignores the visit, and does not count it.
    if (GameController::state().aggressive) return;
    // Visits one to six raise `x` from 0 to 6; the seventh finds 6 and gets the offer, as does
    // each later calm visit, because `x` stops rising.
    if (x >= kAngryVisits) {
        setShown(questUI, true);
        if (kz::AudioSource* speech = aud.get()) {
            speech->clip = clipFunny;
            speech->Play();
        } else {
            warned_.warn(*this, kNoSpeech, "DiduQuestTrig.aud is not set");
        }
        return;
    }
    ++x;
    playRandomLine(aud.get(), clipAggresive, "DiduQuestTrig.clipAggresive", *this, warned_, kNoSpeech);
}

void DiduQuestTrig::update() {
    kz::AudioSource* background = voice.get();
    if (!background) return;
    const kz::AudioSource* speech = aud.get();
    // Written every frame, so a volume set elsewhere does not last; an unset `aud` counts as
    // silence.
    background->volume = speech && speech->isPlaying() ? 0.0f : kVoiceVolume;
}

void DiduQuestTrig::NO() {
    if (randomDeath* screens = randomDeath::instance.get())
        screens->deathStartReziveved();
    else
        warned_.warn(*this, kNoDeathScreens, "DiduQuestTrig: the scene has no randomDeath");
}
