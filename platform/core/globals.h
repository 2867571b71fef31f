#pragma once

namespace kz {

// Puts the process-wide state back as a freshly started game has it: clocks,
// the random stream (seed 0), layer names, and whatever the linked modules
// registered (application state, quality, screen, current store, asset caches).
// Every SimWorld and every test starts from here, so no run sees another's
// leftovers. Worlds, scene managers and log captures are scoped objects left to
// their owners; whether the log echoes is the program's choice (--quiet) and stays.
void resetGlobals();

// Adds a module's part to resetGlobals. The file that holds the state registers
// it from a static initialiser, so a program resets exactly the state it links:
//   const bool kLevelReset = registerGlobalReset([] { gLevel = kDefaultLevel; });
// Resets run in registration order; returns true for the initialiser.
bool registerGlobalReset(void (*reset)());

}  // namespace kz
