/*
 * Gives ShowWhileInside the kPlayer1 tag to watch for.
 */
#include "scene/hint_trigger.h"

#include "shell/tags.h"

HintTrigger::HintTrigger() : ShowWhileInside(Tags::kPlayer1) {}
