#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/assets/value.h"

namespace kz::test {

// A controller from JSON written in the test; fails the test when it does not parse.
inline AnimatorController controllerOf(std::string_view json, const char* name = "inline") {
    Value v;
    std::string error;
    EXPECT_TRUE(Value::parseJson(json, v, error)) << error;
    AnimatorController::Data data;
    std::vector<std::string> errors;
    EXPECT_TRUE(AnimatorController::parse(v, name, data, errors)) << (errors.empty() ? "" : errors.front());
    return AnimatorController::fromData(std::move(data));
}

}  // namespace kz::test
