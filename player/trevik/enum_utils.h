#pragma once

#include "platform/assets/fields.h"

namespace Trevik {

class EnumUtils {
public:
    // For a flags enumeration reflected with KZ_ENUM: whether every flag is set,
    // that is, `states` equals the sum of all the members' values.
    template <kz::ReflectedEnum E>
    static bool IsMaximumSelection(E states) {
        long long all = 0;
        for (const auto& member : kzEnumInfo(static_cast<const E*>(nullptr)).values) all += member.second;
        return static_cast<long long>(states) == all;
    }
};

}  // namespace Trevik
