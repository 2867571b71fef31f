/*
 * Plays a shared click through the instance that awoke last, staying silent when it is disabled or
 * lacks a source.
 */
#include "platform/ui/click_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace kz {

void ClickSound::awake() {
    instance = this;
    // Looked up once; an AudioSource added later is not picked up.
    source_ = gameObject().getComponent<AudioSource>();
    if (!source_) Log::warning("ui", "ClickSound on '" + gameObject().name + "' has no AudioSource; buttons stay silent");
}

void ClickSound::play() {
    ClickSound* click = instance.get();
    if (!click || !click->isActiveAndEnabled()) return;
    if (AudioSource* source = click->source_.get()) source->PlayOneShot(source->clip);
}

}  // namespace kz
