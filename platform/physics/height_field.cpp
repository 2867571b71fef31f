/*
 * Checks that a height grid's resolution and samples fit together, both on request and when the
 * grid is loaded, so that at() can index the samples without a bounds test of its own.
 */
#include "platform/physics/height_field.h"

#include <cmath>

namespace kz {

std::string HeightField::problem() const {
    if (resolutionX < 2 || resolutionZ < 2)
        return "resolutionX and resolutionZ must be 2 or more (got " + std::to_string(resolutionX) + " by " +
               std::to_string(resolutionZ) + ")";
    if (resolutionX > kMaxResolution || resolutionZ > kMaxResolution)
        return "resolutionX and resolutionZ must be " + std::to_string(kMaxResolution) + " or less (got " +
               std::to_string(resolutionX) + " by " + std::to_string(resolutionZ) + ")";
    // The limits above run first, so both factors are positive and small when multiplied. A 3 by 2
    // grid needs 6 samples, or none at all for a flat one.
    const size_t samples = static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ);
    if (!heights.empty() && heights.size() != samples)
        return "heights: " + std::to_string(heights.size()) + " samples for a " +
               std::to_string(resolutionX) + " by " + std::to_string(resolutionZ) + " grid (" +
               std::to_string(samples) + " needed)";
    for (size_t i = 0; i < heights.size(); ++i)
        if (!std::isfinite(heights[i])) return "heights[" + std::to_string(i) + "]: not finite";
    return {};
}

// The fields are filled before the check, so f may already hold the rejected values when this
// returns false.
bool FieldCodec<HeightField>::load(HeightField& f, const Value& v, LoadContext& ctx) {
    if (!detail::loadStruct(typeInfoOf<HeightField>(), &f, v, ctx)) return false;
    if (std::string problem = f.problem(); !problem.empty()) {
        ctx.error(problem);
        return false;
    }
    return true;
}

}  // namespace kz
