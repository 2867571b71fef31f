#pragma once

namespace kz {

enum class CursorLockMode {
    None,      // The pointer moves freely
    Locked,    // Held in the middle of the window; only its movement is read
    Confined,  // Kept inside the window
};

// The mouse pointer's lock and visibility, which the window applies. Headless
// runs keep the state so that gameplay and tests can read it back.
class Cursor {
public:
    static CursorLockMode lockState();
    static void setLockState(CursorLockMode mode);
    static bool visible();
    static void setVisible(bool visible);
};

}  // namespace kz
