/*
 * Every kPlayer entry calls InitDeal again; no once-only flag is kept.
 */
#include "scene/init_trigger.h"

#include "shell/init_deal.h"
#include "shell/tags.h"

InitTrigger::InitTrigger() : TagTrigger(Tags::kPlayer) {}

void InitTrigger::entered(kz::Collider&) {
    InitDeal::showAtMoment();
}
