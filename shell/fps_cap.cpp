/*
 * Sets application-wide frame pacing in awake() and does not restore it afterwards.
 */
#include "shell/fps_cap.h"

#include "platform/app/application.h"

void FPSCap::awake() {
    kz::Application::setTargetFrameRate(kFrameRate);
    kz::Application::setVSync(false);
}
