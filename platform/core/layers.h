#pragma once

#include <string>
#include <string_view>

namespace kz {

// The 32 object layers and their names. The engine's built-in ones are
// "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4), "UI" (5);
// the game names its own with setName.
class Layers {
public:
    static constexpr int kCount = 32;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void setName(int layer, std::string name);
    // A mask with the bits of the named layers; unknown names add nothing.
    static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace kz
