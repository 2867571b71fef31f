/*
 * Reports a negative loaded value as an error on its field; zero passes.
 */
#include "village/field_rules.h"

#include <string>

void requireNotNegative(kz::LoadContext& ctx, std::string_view field, float value) {
    if (value < 0.0f) ctx.fieldError(field, "must be 0 or more, got " + std::to_string(value));
}
