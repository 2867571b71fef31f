#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace kz {

class AudioSource;

// The sound every button of the scene makes when clicked: the clip of the
// AudioSource on the same object, played as a one-shot under that source's
// volume and channel. One per scene; the one created last wins.
class ClickSound : public Behaviour {
public:
    static inline Ref<ClickSound> instance;

    void awake() override;
    // Plays the click, when the scene has one.
    static void play();

private:
    Ref<AudioSource> source_;
};
KZ_FIELDS(ClickSound)

}  // namespace kz
