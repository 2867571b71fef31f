#include "platform/sim/sim_verbs.h"

namespace kz {

std::span<const SimVerbHandler> inputVerbHandlers() { return {}; }

}  // namespace kz
