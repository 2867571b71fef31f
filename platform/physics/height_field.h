#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"

namespace kz {

// A grid of heights: `resolutionX` samples across (x) by `resolutionZ` along (z),
// row by row (heights[z * resolutionX + x]), each a fraction of the terrain's
// height in [0, 1]. No heights at all is a flat grid.
struct HeightField {
    static constexpr int kMaxResolution = 4097;

    int resolutionX = 2;  // [Limit: 2..kMaxResolution]
    int resolutionZ = 2;  // [Limit: 2..kMaxResolution]
    std::vector<float> heights;

    // The sample at grid point (x, z); 0 for a flat grid.
    float at(int x, int z) const {
        return heights.empty() ? 0.0f
                               : heights[static_cast<size_t>(z) * static_cast<size_t>(resolutionX) + x];
    }
    // What is wrong with the data, or empty when it is usable.
    std::string problem() const;
};
KZ_FIELDS(HeightField, resolutionX, resolutionZ, heights)

// Loads like any reflected struct, then checks the grid, so `kuzdra check`
// names the field of a height field whose sample count does not fit.
template <>
struct FieldCodec<HeightField> {
    static std::string label() { return "HeightField"; }
    static bool load(HeightField& f, const Value& v, LoadContext& ctx);
    static Value dump(const HeightField& f, DumpContext& ctx) {
        return detail::dumpStruct(typeInfoOf<HeightField>(), &f, ctx);
    }
    static void copy(HeightField& d, const HeightField& s, CopyContext&) { d = s; }
};

}  // namespace kz
