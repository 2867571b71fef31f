/*
 * Loads a fraction from scene data, refusing whatever falls outside the range instead of clamping
 * it.
 */
#include "platform/ui/fraction.h"

namespace kz {

bool FieldCodec<Fraction>::load(Fraction& f, const Value& v, LoadContext& ctx) {
    double d;
    if (!detail::loadNumber(v, d, ctx)) return false;
    // Negated so that NaN fails as well.
    if (!(d >= 0.0 && d <= 1.0)) {
        ctx.error("expected a number from 0 to 1, got " + v.toJson());
        return false;
    }
    f.value = static_cast<float>(d);
    return true;
}

}  // namespace kz
