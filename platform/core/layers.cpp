/*
 * Keeps one table of layer names, indexed by layer number, that lookups read and setName edits; a
 * global reset replaces it whole, dropping the game's own names.
 */
#include "platform/core/layers.h"

#include <array>

#include "platform/core/globals.h"

namespace kz {

namespace {
std::array<std::string, Layers::kCount> builtInNames() {
    std::array<std::string, Layers::kCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
}

std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> table = builtInNames();
    return table;
}

const bool kNamesReset = registerGlobalReset([] { names() = builtInNames(); });
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name could match one, such
    // as layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return names()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) names()[static_cast<size_t>(layer)] = std::move(name);
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    // "Water" and "UI" give 1 << 4 | 1 << 5 = 48; an unknown name's -1 must not reach the shift.
    for (std::string_view n : layerNames)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

}  // namespace kz
