/*
 * The first Nastup() latches stepped_, plays the sound and starts the routine that destroys the
 * object; later calls return at once.
 */
#include "village/kakashka_trigger.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

void kakashkaTrigger::Nastup() {
    if (stepped_) return;
    stepped_ = true;
    if (kz::AudioSource* squelch = gameObject().getComponent<kz::AudioSource>())
        squelch->Play();
    else
        warned_.warn(*this, 0, "kakashkaTrigger needs an AudioSource on its object");
    // Started even when there is no sound to play, so the dropping still goes.
    startRoutine(removeLater());
}

kz::Routine kakashkaTrigger::removeLater() {
    co_await kz::wait(kRemoveDelay);
    gameObject().world().destroy(gameObject());
}
