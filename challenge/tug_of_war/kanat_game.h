#pragma once

#include <array>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

// The tug-of-war quest: the bots pull the rope steadily, the player pulls back with taps timed to the lit
// green block under the sweeping marker; a bad tap helps the bots. The rope drifts by the current pull every
// frame until one of its ends is pulled over (see winTrigger). No countdown.
class KanatGame : public kz::Behaviour {
public:
    // The player's pull factor for difficulty 0, 1, 2.
    static constexpr std::array<float, 3> kPullByLevel = {1.6f, 1.4f, 1.2f};
    // Players left in the series after a win.
    static constexpr int kPlayersLeft = 16;
    // Beyond this pull either way a side stops adding to it (tested before the change, so one step may pass).
    static constexpr float kPullLimit = 3.0f;
    // Seconds of scaled time between two bot pulls, and between two block changes.
    static constexpr float kBotsTick = 0.2f;
    static constexpr float kBlockTime = 2.5f;

    float startIndex = 1.0f;                            // scene-set: unit of pull
    std::vector<kz::Ref<kz::GameObject>> randomBlocks;  // scene-set: the green blocks, one lit at a time
    float strong = 0.0f;                                // scene-set: the bots' pull per tick, in startIndex
    float x = 0.0f;                      // current pull, scene-set start; positive moves the rope to the bots
    kz::Ref<kz::GameObject> sosiska;     // scene-set: the rope, moved along its local x
    float speed = 0.0f;                  // scene-set: rope travel per frame per unit of x
    kz::Ref<kz::AudioSource> okAud;      // scene-set: a good pull
    kz::Ref<kz::AudioSource> cancelAud;  // scene-set: a bad pull
    kz::Ref<kz::GameObject> winUI;       // scene-set: win panel
    kz::Ref<kz::GameObject> deathUI;     // scene-set: fail panel (it takes the life)
    float indexSL = 1.0f;                // player's pull factor; the scene's value stays for levels 3 and 4
    int sl = 0;                          // difficulty read at start
    std::vector<kz::Ref<kz::GameObject>> textHint;  // scene-set: captions, one shown after each good pull
    bool isgreen = false;                           // the marker is on a green block

    void start() override;
    void update() override;

    // The pull button.
    void kanatChange();
    void kanatBoolChange(bool changeBool);
    // One end of the rope has been pulled over: the bots' (won) or the player's (lost).
    void winGame();
    void loseGame();

private:
    kz::Routine botsPull();
    kz::Routine changeBlock();

    // The first end pulled over decides; the rope drifting on cannot turn a win into a loss.
    bool decided_ = false;
};
KZ_FIELDS(KanatGame, startIndex, randomBlocks, strong, x, sosiska, speed, okAud, cancelAud, winUI, deathUI,
          indexSL, sl, textHint, isgreen)
KZ_OPS(KanatGame, kanatChange, kanatBoolChange, winGame, loseGame)
