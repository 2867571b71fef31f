#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// Keeps a set of objects shown exactly while its own object is: the parts of
// one thing that live elsewhere in the scene (a quest's pieces in the world
// while its panel shows, a tool under the player's camera). Empty entries are
// skipped.
class ShownTogether : public kz::Behaviour {
public:
    std::vector<kz::Ref<kz::GameObject>> objects;

    void onEnable() override;
    void onDisable() override;
};
KZ_FIELDS(ShownTogether, objects)
