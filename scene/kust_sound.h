#pragma once

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/ref.h"
#include "scene/tag_trigger.h"

// A rustle when the player pushes into a bush.
class kustSound : public TagTrigger {
public:
    kz::Ref<kz::AudioSource> aud;
    kustSound();

protected:
    void entered(kz::Collider&) override;
};
KZ_FIELDS(kustSound, aud)
