/*
 * Completion hides the count and shows the check mark as two independent steps, so an unset
 * reference is reported and the other object still switches.
 */
#include "village/marked_counter.h"

#include "village/scene_ref.h"

namespace {
// After ItemCounter's own problems.
enum Problem { kNoCount = 8, kNoMark };
}  // namespace

void MarkedCounter::completed() {
    if (auto* count = orWarn(countUI, warned_, *this, kNoCount, "countUI is not set"))
        count->setActive(false);
    if (auto* mark = orWarn(GALKA, warned_, *this, kNoMark, "GALKA is not set; no check mark shows"))
        mark->setActive(true);
}
