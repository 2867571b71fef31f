/*
 * Clamps timing settings on entry, so the maximum frame is never set below the current fixed step.
 */
#include "platform/core/time.h"

#include <algorithm>

namespace kz {

void Time::setFixedDeltaTime(float seconds) {
    s.fixedDeltaTime = std::max(seconds, 0.0001f);
}
void Time::setMaximumDeltaTime(float seconds) {
    s.maximumDeltaTime = std::max(seconds, s.fixedDeltaTime);
}
void Time::setTimeScale(float scale) {
    s.timeScale = std::max(scale, 0.0f);
}

}  // namespace kz
