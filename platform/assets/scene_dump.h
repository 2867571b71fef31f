#pragma once

#include "platform/assets/value.h"

namespace kz {

class GameObject;
class World;

// The state of every object (active flags, transform, components with their
// fields) in hierarchy order, as a value ready to write as JSON. The same
// world state always gives the same dump.
Value dumpWorld(const World& world);
Value dumpObject(const GameObject& object);

}  // namespace kz
