#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Counts the objects with `tag` that enter and leave its trigger volume, and
// logs each pass through it.
class GateCounter : public kz::Behaviour {
public:
    std::string tag = "Player";  // scene-set
    int entered = 0;
    int exited = 0;
    bool occupied = false;

    void onTriggerEnter(kz::Collider& other) override;
    void onTriggerExit(kz::Collider& other) override;
};
KZ_FIELDS(GateCounter, tag, entered, exited, occupied)
