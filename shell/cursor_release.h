#pragma once

#include "platform/app/cursor.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Frees the mouse pointer while its panel shows, so that a panel opened over a locked first-person view
// (a start, pause or end panel) can be clicked; hidden again, the panel gives back the lock it found.
class CursorRelease : public kz::Behaviour {
public:
    void onEnable() override;
    void onDisable() override;

private:
    kz::CursorLockMode found_ = kz::CursorLockMode::None;
    bool foundVisible_ = true;
};
KZ_FIELDS(CursorRelease)
