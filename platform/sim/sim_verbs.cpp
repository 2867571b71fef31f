#include "platform/sim/sim_verbs.h"

namespace kz {

const SimVerbHandler* findSimVerbHandler(std::string_view verb) {
    for (auto table : {inputVerbHandlers(), serviceVerbHandlers()})
        for (const SimVerbHandler& h : table)
            if (h.verb == verb) return &h;
    return nullptr;
}

}  // namespace kz
