#pragma once

#include "platform/core/behaviour.h"

namespace kz {

// The base of widgets that turn the view when dragged (look areas). The
// keyboard-and-mouse controls treat a press on one as a press on the world:
// the mouse may look or lock the pointer there.
class LookSurface : public Behaviour {};

}  // namespace kz
