#pragma once

#include <string_view>

#include "platform/assets/fields.h"
#include "platform/physics/collider.h"
#include "player/interactive.h"
#include "player/warned_once.h"

// A door the player opens and closes with the use button. Its animator (the
// Interactive's, else the one on the door's object) has a bool "opened"; the
// door's own AudioSource plays at every toggle.
class Door : public IRL::Interactive {
public:
    // The tag of the creatures that push closed doors open.
    static constexpr std::string_view kMobTag = "mob";

    bool openedStart = false;  // scene-set: open on the first frame
    bool openBool = false;     // "opened" as it was after the last change

    void start() override;
    void Interact() override;
    // Opens a closed door, shuts an open one.
    void openDoor();
    // A collider came into a mob volume in front of the door: a "mob" opens it
    // when it is closed and never closes it.
    void mobEntered(kz::Collider& other);

protected:
    WarnedOnce warned_;

private:
    void setOpened(bool opened);
};
KZ_FIELDS_BASE(Door, IRL::Interactive, openedStart, openBool)
KZ_OPS(Door, Interact, openDoor)
