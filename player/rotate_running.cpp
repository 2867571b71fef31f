/*
 * Forwards pointer presses and releases to a touch-look field, either the one set in the scene or
 * one that start() searches for.
 */
#include "player/rotate_running.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "player/player_warning.h"

void rotateRunning::start() {
    if (!touch) touch = gameObject().world().findObjectOfType<TouchField>();
    if (!touch)
        playerWarning(
            *this, "rotateRunning finds no TouchField in the scene; the run button does not turn the view");
}

void rotateRunning::onPointerDown(kz::PointerEvent& event) {
    // Without a field the event is simply dropped.
    if (TouchField* field = touch.get()) field->onPointerDown(event);
}

void rotateRunning::onPointerUp(kz::PointerEvent& event) {
    if (TouchField* field = touch.get()) field->onPointerUp(event);
}
