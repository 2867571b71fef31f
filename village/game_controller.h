#pragma once

#include <array>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"
#include "village/ai.h"

// What the pursuers and the death screens read of the village mode. A scene without a controller (the
// survival scenes) reads as aggressive, with no quest under way, not pumped, the stored level (2 when
// none was chosen), a detection bonus of 1 and a score of 0 that is never stored.
struct VillageState {
    bool aggressive = true;
    bool questUnderWay = false;
    bool pumped = false;
    int level = 2;
    float viewIndex = 1.0f;
    int score = 0;
    bool hasController = false;

    // A pursuer may start chasing: aggressive, no quest, not pumped, and a level above 0.
    bool mayChase() const { return aggressive && !questUnderWay && !pumped && level > 0; }
    // A pursuer's touch may kill: the same, except that negative levels kill too.
    bool mayKill() const { return aggressive && !questUnderWay && !pumped && level != 0; }
};

// The village mode's controller: the aggression bar rises every second unless a quest is under way, and
// sets how eagerly and how fast the pursuers chase; it counts the run's score and shows an interstitial
// advert every 90 seconds.
class GameController : public kz::Behaviour {
public:
    static inline kz::Ref<GameController> instance;

    // Seconds of scaled time between two ticks of the bar, and between two adverts.
    static constexpr float kTickPeriod = 1.0f;
    static constexpr float kAdvertPeriod = 90.0f;
    // The bar rises by x times this per tick.
    static constexpr float kFillStep = 0.015f;
    // From this fill on the pursuers may chase and kill.
    static constexpr float kAggressiveFrom = 0.3f;
    // Above these fills the pursuers run faster and see farther.
    static constexpr float kFastAbove = 0.5f;
    static constexpr float kFastestAbove = 0.85f;
    // What a knocked-down pursuer adds to the bar.
    static constexpr float kKnockdownRaise = 0.2f;
    // Fill factors (outside and in story mode) and pursuer speeds by level 0 to 4.
    static constexpr int kLevels = 5;
    static constexpr std::array<float, kLevels> kFillFactor = {0.6f, 0.75f, 1.1f, 1.2f, 1.3f};
    static constexpr std::array<float, kLevels> kStoryFillFactor = {0.2f, 0.3f, 0.4f, 0.5f, 1.0f};
    static constexpr std::array<float, kLevels> kPursuerSpeed = {4.0f, 4.0f, 4.0f, 5.0f, 6.0f};
    // The level a village reads when none was chosen.
    static constexpr int kDefaultLevel = 2;

    kz::Ref<kz::Image> barAgressive;      // scene-set: its fill amount in [0, 1] is the aggression
    kz::Ref<kz::GameObject> predImage;    // scene-set: the warning, shown exactly while isAgressive
    bool isAgressive = false;             // the fill is kAggressiveFrom or more; set every tick
    bool questProcess = false;            // a trigger's quest: the bar stops and the pursuers hold back
    bool boardQuest = false;              // the same for a quest of the quest board (questStarted/questEnded)
    bool nakachan = false;                // the player is pumped up: the pursuers hold back
    bool isLazerDestroy = false;          // scene-set; lazerDestroy() sets it
    bool storyMode = false;               // scene-set: the slower fill factors
    int slozhnost = kDefaultLevel;        // difficulty, from "sl"
    float x = 0.0f;                       // fill factor: the bar rises by x * kFillStep per tick
    float speed = 0.0f;                   // the pursuers' base navigation speed
    float y = 1.0f;                       // speed multiplier set by the bar: 1, 1.3 or 1.5
    float viewIndex = 0.0f;               // detection bonus set by the bar: 1, 60 or 200
    std::vector<kz::Ref<AI>> aimobs;      // scene-set: the pursuers whose speed the tick sets
    int score = 0;                        // quests finished in this run
    kz::Ref<kz::TextGraphic> text_score;  // scene-set: shows score

    void awake() override;
    void start() override;
    void onDestroy() override;

    // (Re)starts the mode: clears the rose task, reads the level and its constants, and starts the bar's
    // tick and the advert routine, stopping the ones already running.
    void startGame();
    // A finished quest lowers the bar: index 0 by 0.5, 1 by 0.25, any other not at all.
    void agressiveMINUS(int index);
    void addScore();
    // The laser is destroyed (bound to the laser's counter).
    void lazerDestroy();
    // The quest board's quest begins and ends; either this or questProcess holds the bar.
    void questStarted();
    void questEnded();
    // Adds `amount` to the bar at once, clamped by the image (a knocked-down pursuer adds
    // kKnockdownRaise); isAgressive and the speeds follow at the next tick.
    void raiseBar(float amount);

    // A quest of either kind is under way.
    bool questUnderWay() const { return questProcess || boardQuest; }
    // The bar's fill in [0, 1]; 0 without a bar.
    float fill() const;

    // The mode as the pursuers and the death screens see it, with or without a controller in the scene.
    static VillageState state();

private:
    kz::Routine barTick();
    kz::Routine advertTick();
    void tick();

    kz::RoutineHandle bar_;
    kz::RoutineHandle advert_;
    WarnedOnce warned_;
};
KZ_FIELDS(GameController, barAgressive, predImage, isAgressive, questProcess, boardQuest, nakachan,
          isLazerDestroy, storyMode, slozhnost, x, speed, y, viewIndex, aimobs, score, text_score)
KZ_OPS(GameController, startGame, agressiveMINUS, addScore, lazerDestroy, questStarted, questEnded)
