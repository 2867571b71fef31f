#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/vector2.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"
#include "village/object_optimize.h"

// The death screens of the village, shared by every way of dying there. The first death of a run wins:
// whatever calls come after it (a second pursuer's touch, a countdown running out) change nothing.
class randomDeath : public kz::Behaviour {
public:
    static inline kz::Ref<randomDeath> instance;

    // Screens by character: Kuzdra's are 0 to 2 (0 also a shot), then Vare's, Reziveved's, Zozeze's, Ded's.
    static constexpr int kKuzdraFirst = 0;
    static constexpr int kKuzdraEnd = 3;
    static constexpr int kVare = 4;
    static constexpr int kReziveved = 5;
    static constexpr int kZozeze = 6;
    static constexpr int kDed = 7;

    std::vector<kz::Ref<kz::GameObject>> death;        // scene-set: the death screens, by index
    std::vector<kz::Ref<kz::GameObject>> falseObject;  // scene-set: hidden at every death
    kz::Ref<kz::TextGraphic> scoreText;                // scene-set: shows the run's score
    kz::Ref<ObjectOptimize> terr;                      // scene-set: the zone put back at a death

    void awake() override;
    void onDestroy() override;

    // Shows a death screen drawn from [rand.x, rand.y) (rand.x when the range is empty) after the score
    // steps: the zone is put back, the score shown, and stored under "score" when it beats the best.
    void deathStart(kz::Vector2 rand);
    // Vare's, Reziveved's and Zozeze's screens, without the score steps.
    void deathStartVare();
    void deathStartReziveved();
    void deathStartZozeze();

    // A death screen has been shown in this run.
    bool dead() const { return dead_; }

private:
    // True once per run: the call that shows the run's death screen.
    bool firstDeath();
    void show(int index);

    bool dead_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(randomDeath, death, falseObject, scoreText, terr)
KZ_OPS(randomDeath, deathStart, deathStartVare, deathStartReziveved, deathStartZozeze)
