#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "player/warned_once.h"

// What a scene-set reference points at; when it is empty, null after one
// warning of `message` (which says what is skipped), as in
//   if (auto* door = orWarn(animDoor, warned_, *this, kNoDoor, "...")) door->Play("open");
template <class T>
T* orWarn(const kz::Ref<T>& ref, WarnedOnce& warned, const kz::Component& who, int problem,
          std::string_view message) {
    if (T* target = ref.get()) return target;
    warned.warn(who, problem, message);
    return nullptr;
}

// One warning naming every scene-set field of `who` left empty, whose steps are
// skipped: warnUnset(*this, {{"door1", door1}, {"HINT", HINT}}).
using NamedObject = std::pair<std::string_view, const kz::Ref<kz::GameObject>&>;
void warnUnset(const kz::Component& who, std::initializer_list<NamedObject> fields);
