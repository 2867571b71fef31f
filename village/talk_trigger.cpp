/*
 * Turns each entry that passes the tag filter into one PlayAudioTalk call, or warns without a
 * speaker.
 */
#include "village/talk_trigger.h"

#include "shell/tags.h"

talkTrigger::talkTrigger() : TagTrigger(Tags::kPlayer) {}

void talkTrigger::entered(kz::Collider&) {
    if (talkController* speaker = talkScript.get())
        speaker->PlayAudioTalk(index);
    else
        warned_.warn(*this, 0, "talkTrigger: talkScript is not set; nobody speaks here");
}
