#pragma once

#include <string_view>

#include "platform/core/component.h"

// A scene problem of a player component, logged once by the caller:
// "\"Path/To/Object\": <message>".
void playerWarning(const kz::Component& who, std::string_view message);
