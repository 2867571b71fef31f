#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Holds the scene to its frame rate, every frame, whatever else sets one.
class targFramerate : public kz::Behaviour {
public:
    int framerate = 60;  // scene-set: frames a second [Limit: > 0]

    // A scene's rate of 0 or less would hand the pacing back to the platform without saying so.
    static void checkFields(const targFramerate& target, kz::LoadContext& ctx);

    void update() override;
};
KZ_FIELDS(targFramerate, framerate)
KZ_VALIDATE(targFramerate, targFramerate::checkFields)
