#include "platform/sim/sim_verbs.h"

namespace kz {

std::span<const SimVerbHandler> serviceVerbHandlers() { return {}; }

}  // namespace kz
