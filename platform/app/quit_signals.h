#pragma once

namespace kz {

// SIGTERM and SIGINT ask the game to quit instead of killing it, so that it
// ends its frame and saves the player's progress like any other quit. While
// an instance lives its handlers only note the signal; the frame loop calls
// poll() once a frame to turn it into Application::Quit(). The handlers that
// were there before (SDL's, the default) come back when it goes.
//   QuitSignals signals;  ...  each frame: signals.poll();
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Asks the application to quit when a signal came since the last poll;
    // true when one did.
    bool poll();
};

}  // namespace kz
