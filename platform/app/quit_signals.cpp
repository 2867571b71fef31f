/*
 * Turns termination signals into a normal quit: the handler just sets a flag, and poll() does the
 * real work later, outside the handler.
 */
#include "platform/app/quit_signals.h"

#include <cassert>
#include <csignal>
#include <iterator>

#include "platform/app/application.h"

namespace kz {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// A handler may only set a flag of this type.
volatile std::sig_atomic_t gReceived = 0;
struct sigaction gPrevious[std::size(kSignals)];
bool gInstalled = false;

extern "C" void noteSignal(int) {
    gReceived = 1;
}

}  // namespace

QuitSignals::QuitSignals() {
    assert(!gInstalled && "one QuitSignals at a time");
    gInstalled = true;
    // Forgets a signal noted under an earlier instance.
    gReceived = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Slot i of gPrevious belongs to kSignals[i]; the destructor relies on that pairing.
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &gPrevious[i]);
}

QuitSignals::~QuitSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInstalled = false;
}

bool QuitSignals::poll() {
    if (!gReceived) return false;
    // Cleared before Quit(), so a signal arriving during the call is kept for the next poll.
    gReceived = 0;
    Application::Quit();
    return true;
}

}  // namespace kz
