#include "demo/spinner.h"

#include <cmath>
#include <limits>

#include "platform/core/time.h"
#include "platform/core/transform.h"

void Spinner::update() {
    float step = degreesPerSecond * kz::Time::deltaTime();
    transform().Rotate(kz::Vector3::up(), step);
    angle_ += step;
    if (!(angle_ >= 360.0f)) return;
    // Whole turns at once: a huge speed from the scene must not loop per turn
    // or run the counter past its range.
    const double whole = std::floor(static_cast<double>(angle_) / 360.0);
    angle_ = std::fmod(angle_, 360.0f);
    const double sum = static_cast<double>(turns) + whole;
    turns = sum >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}
