#include "platform/core/globals.h"

#include <cassert>
#include <vector>

#include "platform/core/random.h"
#include "platform/core/time.h"

namespace kz {

namespace {
// Built on first use: registrations run from other files' static initialisers.
std::vector<void (*)()>& registered() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

bool registerGlobalReset(void (*reset)()) {
    assert(reset);
    registered().push_back(reset);
    return true;
}

void resetGlobals() {
    Time::reset();
    Random::InitState(0);
    for (auto reset : registered()) reset();
}

}  // namespace kz
