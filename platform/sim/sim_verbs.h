#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kz {

class SimWorld;
struct SimCommand;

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

// The handler of a verb, from either table; null when no module has it.
const SimVerbHandler* findSimVerbHandler(std::string_view verb);

}  // namespace kz
