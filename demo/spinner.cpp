#include "demo/spinner.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

void Spinner::update() {
    float step = degreesPerSecond * kz::Time::deltaTime();
    transform().Rotate(kz::Vector3::up(), step);
    angle_ += step;
    while (angle_ >= 360.0f) {
        angle_ -= 360.0f;
        ++turns;
    }
}
