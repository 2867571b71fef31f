#pragma once

#include <string>

namespace kz {
class GameObject;
}

namespace kz::detail {

// `yard_demo: "Yard/Floor"` for messages about an object: the active scene's
// name (when one is loaded) and the object's path.
std::string describe(const GameObject& object);

}  // namespace kz::detail
