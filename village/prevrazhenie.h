#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

// A character met in disguise: from the first frame its own look is hidden, and `time` seconds later the
// disguise goes and the character shows as itself.
class Prevrazhenie : public kz::Behaviour {
public:
    kz::Ref<kz::GameObject> voen;  // scene-set: the disguised look
    kz::Ref<kz::GameObject> orig;  // scene-set: the character's own look
    float time = 0.0f;             // scene-set: seconds of scaled time in disguise [Limit: >= 0]

    static void checkFields(const Prevrazhenie& change, kz::LoadContext& ctx);

    void start() override;

private:
    kz::Routine prevrat();
};
KZ_FIELDS(Prevrazhenie, voen, orig, time)
KZ_VALIDATE(Prevrazhenie, Prevrazhenie::checkFields)
