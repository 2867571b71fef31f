/*
 * Interact() swaps the resting kettle for the one being filled and begins pour(), which swaps them
 * back after its wait.
 */
#include "village/kolodec_interact.h"

#include "platform/audio/audio_source.h"

void KolodecInteract::onEnable() {
    // The pour is begun again with its full wait, since only its end puts the resting kettle back.
    if (cut(pour_)) begin(pour_, pour());
}

void KolodecInteract::Interact() {
    if (!holds(kKettleSlot)) {
        showHint(textPods, "textPods", {textPods});
        return;
    }
    show(chainikAnim, true, "chainikAnim");
    show(chainikObj, false, "chainikObj");
    begin(pour_, pour());
}

kz::Routine KolodecInteract::pour() {
    co_await kz::wait(kPourSeconds);
    // Nothing below waits again, so from here the step runs through to its end.
    pour_.pending = false;
    if (auto* splash = gameObject().getComponent<kz::AudioSource>())
        splash->Play();
    else
        warnOnce("AudioSource", "has no AudioSource of its own; the well is silent");
    show(chainikAnim, false, "chainikAnim");
    show(chainikObj, true, "chainikObj");
}
