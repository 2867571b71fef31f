/*
 * Converts between key codes and their names through the enum's reflection table; names must match
 * exactly, case included, and a code without a name reads as "None".
 */
#include "platform/app/key_code.h"

namespace kz {

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    for (const auto& [valueName, value] : kzEnumInfo(static_cast<const KeyCode*>(nullptr)).values)
        if (valueName == name) return static_cast<KeyCode>(value);
    return std::nullopt;
}

std::string_view keyCodeName(KeyCode key) {
    const std::string* name = kzEnumInfo(static_cast<const KeyCode*>(nullptr)).nameOf(static_cast<int>(key));
    return name ? std::string_view(*name) : std::string_view("None");
}

}  // namespace kz
