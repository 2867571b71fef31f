/*
 * Saves the pointer's lock and visibility on enable and restores both on disable.
 */
#include "shell/cursor_release.h"

void CursorRelease::onEnable() {
    // Both states must be read before the setters below overwrite them.
    found_ = kz::Cursor::lockState();
    foundVisible_ = kz::Cursor::visible();
    kz::Cursor::setLockState(kz::CursorLockMode::None);
    kz::Cursor::setVisible(true);
}

void CursorRelease::onDisable() {
    kz::Cursor::setLockState(found_);
    kz::Cursor::setVisible(foundVisible_);
}
