#pragma once

#include <string>
#include <vector>

#include "platform/assets/build_list.h"
#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"

// Test types, global so that scenes name them plainly ("Target").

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

// A rule across two values, held on loading.
class Span : public kz::Behaviour {
public:
    int low = 0;
    int high = 0;
    static void checkFields(const Span& span, kz::LoadContext& ctx) {
        if (span.low > span.high) ctx.fieldError("low", "must not be above high");
    }
};
KZ_FIELDS(Span, low, high)
KZ_VALIDATE(Span, Span::checkFields)

// The base's rule holds for a derived type too.
class WideSpan : public Span {
public:
    int margin = 0;
};
KZ_FIELDS_BASE(WideSpan, Span, margin)

// Loads a scene named in the build list, or by build index in old data.
class SceneDoor : public kz::Behaviour {
public:
    std::string sceneName;
    int sceneIndex = kz::kNoScene;
    static void checkFields(const SceneDoor& door, kz::LoadContext& ctx) {
        kz::checkSceneChoice(ctx, "sceneName", door.sceneName, "sceneIndex", door.sceneIndex);
    }
};
KZ_FIELDS(SceneDoor, sceneName, sceneIndex)
KZ_VALIDATE(SceneDoor, SceneDoor::checkFields)

