#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

namespace kztest {

enum class Mood { Calm, Angry, Scared };
KZ_ENUM(Mood, Calm, Angry, Scared)

struct Limits {
    float low = 0.0f;
    float high = 1.0f;
    std::vector<int> steps;
};
KZ_FIELDS(Limits, low, high, steps)

class Target : public kz::Behaviour {
public:
    int hits = 0;
    void hit() { ++hits; }
    void hitBy(int amount) { hits += amount; }
};
KZ_FIELDS(Target, hits)
KZ_OPS(Target, hit, hitBy)

// One field of every kind a scene can set.
class Everything : public kz::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    kz::Vector3 offset;
    kz::Quaternion turn = kz::Quaternion::identity();
    kz::Color tint;
    kz::Color32 paint;
    Mood mood = Mood::Calm;
    Limits limits;
    kz::Ref<kz::GameObject> other;
    kz::Ref<Target> target;
    kz::Ref<kz::Transform> anchor;
    std::vector<kz::Ref<kz::GameObject>> points;
    std::vector<bool> switches;
    kz::Ref<kz::GameObject> prefab;
};
KZ_FIELDS(Everything, flag, count, speed, label, offset, turn, tint, paint, mood, limits, other, target,
          anchor, points, switches, prefab)

// A derived component: the base's fields load too.
class SpecialTarget : public Target {
public:
    float armour = 0.0f;
};
KZ_FIELDS_BASE(SpecialTarget, Target, armour)

}  // namespace kztest
