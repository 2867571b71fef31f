/*
 * Makes one roll for each tagged point at start and turns it into potatoes, sausages or nothing;
 * place() then creates the copy, or warns and leaves the point empty when the template is unset.
 */
#include "village/spawn_grib.h"

#include <string>

#include "platform/assets/instantiate.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "shell/tags.h"

namespace {
enum Problem { kNoPotatoes, kNoSausages };
// Range() excludes this bound, so a roll is 0 to 9; 4, 8 and 9 match neither food and leave the
// point empty.
constexpr int kRollBelow = 10;
constexpr int kLastPotatoRoll = 3;
constexpr int kFirstSausageRoll = 5;
constexpr int kLastSausageRoll = 7;
}  // namespace

void spawnGrib::start() {
    for (const kz::GameObject* point : gameObject().world().findGameObjectsWithTag(Tags::kSpawnPoint)) {
        const int roll = kz::Random::Range(0, kRollBelow);
        if (roll <= kLastPotatoRoll)
            place(potatoes, *point, false, kNoPotatoes, "potatoes");
        else if (roll >= kFirstSausageRoll && roll <= kLastSausageRoll)
            place(sosiski, *point, true, kNoSausages, "sosiski");
    }
}

void spawnGrib::place(const kz::Ref<kz::GameObject>& prototype, const kz::GameObject& point, bool turned,
                      int problem, const char* field) {
    if (!prototype) {
        warned_.warn(*this, problem, std::string(field) + " is not set; those points stay empty");
        return;
    }
    // Only the point's position is used; its own rotation has no effect on the copy.
    kz::Instantiate(prototype.get(), point.transform().position(),
                    turned ? transform().rotation() : kz::Quaternion::identity());
}
