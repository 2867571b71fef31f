/*
 * Grows a scale by whole steps, untrimmed: with target 1, 0.9 plus 0.2 ends at 1.1.
 */
#include "survival/nights/scale_growth.h"

bool growOneStep(kz::Transform& plant, float target, float step) {
    const kz::Vector3 scale = plant.localScale();
    if (scale.x >= target || step <= 0.0f) return false;
    plant.setLocalScale(scale + kz::Vector3{step, step, step});
    return true;
}
