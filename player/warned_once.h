#pragma once

#include <string_view>

#include "platform/core/component.h"

// Which of a component's scene problems were logged already, so that a problem
// met every frame or every press is logged once (through playerWarning).
class WarnedOnce {
public:
    // Logs `message` the first time `problem` [Limit: 0..31] is given.
    void warn(const kz::Component& who, int problem, std::string_view message);

private:
    unsigned logged_ = 0;
};
