/*
 * Registers itself as the scene's instance on creation and shows el_finish on completion; an unset
 * el_finish only produces a warning.
 */
#include "village/electrical.h"

#include "village/scene_ref.h"

namespace {
// After ItemCounter's own problems.
enum Problem { kNoFinish = 8 };
}  // namespace

void ELECTRICAL::awake() {
    instance = this;
}

void ELECTRICAL::completed() {
    if (auto* finish = orWarn(el_finish, warned_, *this, kNoFinish, "el_finish is not set"))
        finish->setActive(true);
}
