#pragma once

#include <string_view>

#include "platform/assets/field_context.h"

// A loaded scene value that must not be negative (a time, a distance): an error naming the field otherwise.
void requireNotNegative(kz::LoadContext& ctx, std::string_view field, float value);
