#pragma once

#include "platform/core/vector2.h"

namespace kz {

enum class TouchPhase {
    Began,       // The finger went down this frame
    Moved,       // It moved since the last frame
    Stationary,  // It is down and did not move
    Ended,       // It was lifted this frame
    Canceled,    // The system took it away (a call, the window lost focus)
};

// One finger on the screen during a frame. Positions are screen pixels from
// the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;  // The same from the finger's press to its release
    Vector2 position;
    Vector2 deltaPosition;  // Movement since the last frame
    Vector2 startPosition;  // Where the finger went down
    TouchPhase phase = TouchPhase::Began;

    bool ended() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

}  // namespace kz
