/*
 * Sets the rope's speed from the stored difficulty; at level 1, 4 degrees a step makes a full turn
 * in 90 steps.
 */
#include "challenge/platforms/skakalka_rotate.h"

#include "platform/core/transform.h"
#include "platform/core/vector3.h"
#include "shell/difficulty_level.h"

void SkakalkaRotate::start() {
    sl = DifficultyLevel::stored();
    speed = DifficultyLevel::byLevel(sl, kSpeedByLevel, speed);
}

void SkakalkaRotate::fixedUpdate() {
    transform().Rotate(kz::Vector3(speed, 0.0f, 0.0f), kz::Space::Self);
}
