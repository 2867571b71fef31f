/*
 * Plays aud on each kPlayer1 entry; an empty aud stays silent.
 */
#include "scene/kust_sound.h"

#include "shell/tags.h"

kustSound::kustSound() : TagTrigger(Tags::kPlayer1) {}

void kustSound::entered(kz::Collider&) {
    if (kz::AudioSource* sound = aud.get()) sound->Play();
}
