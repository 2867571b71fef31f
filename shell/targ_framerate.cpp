/*
 * Sets the application's target frame rate again on every update, and reports a loaded rate of 0
 * or less as an error on its field.
 */
#include "shell/targ_framerate.h"

#include <string>

#include "platform/app/application.h"
#include "platform/assets/field_context.h"

void targFramerate::checkFields(const targFramerate& target, kz::LoadContext& ctx) {
    if (target.framerate <= 0)
        ctx.fieldError("framerate",
                       "must be above 0 frames a second, got " + std::to_string(target.framerate));
}

void targFramerate::update() {
    kz::Application::setTargetFrameRate(framerate);
}
