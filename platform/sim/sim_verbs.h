#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/assets/value.h"
#include "platform/core/vector2.h"
#include "platform/ui/floating_joystick.h"

namespace kz {

class SimWorld;
struct SimCommand;
struct SimValue;

// Numbers within this count as equal in every comparison of a script.
inline constexpr double kSimTolerance = 1e-4;

// A script value as a scene file would hold it (lists become arrays).
Value simToValue(const SimValue& v);
// Whether a dumped value is the script's: numbers within kSimTolerance, lists element by element.
bool simSameValue(const Value& have, const SimValue& want);
// `have` against the rest of an expectation: a number alone (equal within the
// tolerance) or a comparison word and a number.
bool simNumberHolds(double have, std::span<const SimValue> rest);

// How the sim runs a verb of the script language that an engine module
// provides. `run` returns false with `what` saying what went wrong or what
// differed (for an expectation).
struct SimVerbHandler {
    std::string_view verb;
    bool (*run)(SimWorld& world, const SimCommand& command, std::string& what);
};

// Touch, pointer, key and widget verbs (sim_input_verbs.cpp).
std::span<const SimVerbHandler> inputVerbHandlers();
// Audio, animation and advert verbs (sim_service_verbs.cpp).
std::span<const SimVerbHandler> serviceVerbHandlers();
// Verbs that turn the view and walk the player towards objects (sim_aim_verbs.cpp).
std::span<const SimVerbHandler> aimVerbHandlers();

// Holds the scene's on-screen stick of that output at `value` with the finger `hold move` or
// `hold look` uses, as those verbs do; (0, 0) lets go. False with `what` set when nothing takes it.
bool simHoldStick(SimWorld& world, StickOutput output, Vector2 value, std::string& what);

// The handler of a verb, from either table; null when no module has it.
const SimVerbHandler* findSimVerbHandler(std::string_view verb);

}  // namespace kz
