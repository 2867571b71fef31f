#pragma once

#include <array>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vector3.h"
#include "platform/ui/image.h"

// The honeycomb quest: a needle carves the outline one stretch per well-timed tap, earned while the bar's
// marker is inside the target zone. A tap outside the zone, or the countdown's end, loses the quest.
class SotyGame : public kz::Behaviour {
public:
    static inline kz::Ref<SotyGame> instance;
    // Zone width factor for difficulty 0, 1, 2.
    static constexpr std::array<float, 3> kWidthByLevel = {1.3f, 1.0f, 0.8f};
    // Players left in the series after a win.
    static constexpr int kPlayersLeft = 32;
    // Seconds of scaled time between a loss and the fail panel.
    static constexpr float kFailPanelDelay = 1.0f;

    int sl = 0;                    // difficulty read at start
    float indexSL = 1.0f;          // zone width factor; the scene's value stays for levels 3 and 4
    int currentWayp = 0;           // the outline point the needle heads for; the count once all are done
    kz::Ref<kz::GameObject> igla;  // scene-set: the needle
    std::vector<kz::Vector3> iglaWayps;  // scene-set: outline points in carving order, in the needle's parent
    float speedMove = 0.0f;              // scene-set: needle travel per frame, in the same units
    kz::Ref<kz::GameObject> square;  // scene-set: the target zone, a child of the bar, its width on local x
    kz::Ref<kz::AudioSource> audComplete;  // scene-set: a good tap
    bool squareHit = false;                // the marker is inside the zone
    kz::Ref<kz::GameObject> game;          // scene-set: the playing field, hidden on a loss
    kz::Ref<kz::GameObject> deathScream;   // scene-set: shown on a loss
    kz::Ref<kz::GameObject> uiGameOver;    // scene-set: fail panel (it takes the life)
    kz::Ref<kz::GameObject> uiGameWin;     // scene-set: win panel
    kz::Ref<kz::Image> progressBar;        // scene-set: carving progress as its fill

    void awake() override;
    void start() override;
    void update() override;

    // The tap button.
    void waypPlus();
    // The quest is lost: a bad tap, or the countdown's end.
    void deathPl();

private:
    // A zone `w` wide at its place along the bar; the other two sides keep their fixed size.
    void setZoneWidth(float w);
    void win();
    kz::Routine showFailPanel();

    // The first win or loss ends the quest; later taps and time-outs change nothing.
    bool over_ = false;
};
KZ_FIELDS(SotyGame, sl, indexSL, currentWayp, igla, iglaWayps, speedMove, square, audComplete, squareHit,
          game, deathScream, uiGameOver, uiGameWin, progressBar)
KZ_OPS(SotyGame, waypPlus, deathPl)
