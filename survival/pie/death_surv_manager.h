#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"
#include "player/warned_once.h"

// The pie survival's run: the pies in hand, the score, the record and the death panel. The pursuers'
// kill runs caught(), the ghost's death sequence ends in death(); each ends the run once.
class deathSurvManager : public kz::Behaviour {
public:
    static inline kz::Ref<deathSurvManager> instance;

    // Seconds of scaled time the screamer shows before the death panel (a pursuer's kill).
    static constexpr float kScreamTime = 1.0f;

    kz::Ref<kz::GameObject> dpanel;                 // scene-set: the death panel
    kz::Ref<kz::GameObject> dscream;                // scene-set: the screamer
    std::vector<kz::Ref<kz::GameObject>> controls;  // scene-set: hidden at a pursuer's kill
    int pirogCount = 0;                             // pies in hand
    kz::Ref<kz::TextGraphic> pirogTxt;              // scene-set: shows pirogCount
    kz::Ref<kz::GameObject> pirogButton;            // scene-set: the throw button
    kz::Ref<kz::GameObject> pirogMesh;              // scene-set: the pie in the hand
    int record = 0;                                 // best score, settled at death
    int schet = 0;                                  // this run's score: enemies killed
    kz::Ref<kz::TextGraphic> txt_Schet;             // scene-set: the running score
    kz::Ref<kz::TextGraphic> txt_curr;              // scene-set: the run's score on the death panel
    kz::Ref<kz::TextGraphic> txt_record;            // scene-set: the best score on the death panel

    void awake() override;
    void start() override;
    void onDestroy() override;

    // One more enemy killed: the score and its label.
    void addSchet();
    // Settles the record once per run: "surv" is stored only when this run beats it. Shows the two
    // scores of the death panel; shows and hides nothing.
    void death();
    // A pursuer caught the player: the screamer, the controls hidden, then the death panel and death().
    // Only the first kill of a run runs it.
    void caught();
    void addPirog();
    void minusPirog();
    // The throw button and the hand pie show exactly while pies are in hand.
    void pirConn();
    // The death panel's buttons: this mode again, and the main menu.
    void restart();
    void exit();

    // Whether a death has ended this run.
    bool over() const { return caught_ || settled_; }

private:
    kz::Routine deathSequence();
    void showPies();

    bool caught_ = false;
    bool settled_ = false;
    WarnedOnce warned_;
};
KZ_FIELDS(deathSurvManager, dpanel, dscream, controls, pirogCount, pirogTxt, pirogButton, pirogMesh, record,
          schet, txt_Schet, txt_curr, txt_record)
KZ_OPS(deathSurvManager, addSchet, death, caught, addPirog, minusPirog, pirConn, restart, exit)
