/*
 * Keeps one pie run's counters and the objects that display them, reached by other scripts through
 * `instance`. Kills and pie pickups change a counter and redraw its label at once. A run can end
 * in two ways: caught() shows the screamer and reaches death() a second later, while a direct
 * death() settles the scores immediately. caught_ and settled_ keep either ending from running
 * twice.
 */
#include "survival/pie/death_surv_manager.h"

#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/store/store.h"
#include "scene/object_list.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"
#include "village/scene_ref.h"

namespace {
enum Problem { kNoPanel, kNoScreamer, kNoSound };
}  // namespace

void deathSurvManager::awake() {
    instance = this;
}

void deathSurvManager::onDestroy() {
    // Only the current holder clears `instance`, so a manager that has already been replaced
    // leaves its successor in place.
    if (instance.get() == this) instance.reset();
}

void deathSurvManager::start() {
    showPies();
    showNumber(txt_Schet, schet);
}

void deathSurvManager::addSchet() {
    ++schet;
    showNumber(txt_Schet, schet);
}

void deathSurvManager::death() {
    // If death() is called directly during the screamer, it settles the scores first and the
    // sequence's own call returns here.
    if (settled_) return;
    settled_ = true;
    kz::Store& store = kz::Store::current();
    record = store.getInt(Keys::kPieSurvivalBest, 0);
    // A tie stores nothing: with 7 stored, a score of 7 leaves it and 8 replaces it.
    if (record < schet) {
        record = schet;
        store.setInt(Keys::kPieSurvivalBest, schet);
    }
    showNumber(txt_curr, schet);
    showNumber(txt_record, record);
}

void deathSurvManager::caught() {
    if (over()) return;
    // Set before the wait, so over() already holds while the screamer shows: no pie is thrown and
    // nothing spawns in that second.
    caught_ = true;
    setAllActive(controls, false);
    if (!dscream) warned_.warn(*this, kNoScreamer, "deathSurvManager.dscream is not set");
    setShown(dscream, true);
    startRoutine(deathSequence());
}

kz::Routine deathSurvManager::deathSequence() {
    co_await kz::wait(kScreamTime);
    setShown(dscream, false);
    if (!dpanel) warned_.warn(*this, kNoPanel, "deathSurvManager.dpanel is not set; the run ends unseen");
    setShown(dpanel, true);
    death();
}

void deathSurvManager::addPirog() {
    if (kz::AudioSource* sound = gameObject().getComponent<kz::AudioSource>())
        sound->Play();
    else
        warned_.warn(*this, kNoSound,
                     "deathSurvManager has no AudioSource on its object; a pie is taken silently");
    ++pirogCount;
    showPies();
}

void deathSurvManager::minusPirog() {
    if (pirogCount > 0) --pirogCount;
    showPies();
}

void deathSurvManager::pirConn() {
    setShown(pirogButton, pirogCount > 0);
    setShown(pirogMesh, pirogCount > 0);
}

void deathSurvManager::showPies() {
    showNumber(pirogTxt, pirogCount);
    pirConn();
}

void deathSurvManager::restart() {
    kz::SceneManager::ReloadActiveScene();
}

void deathSurvManager::exit() {
    kz::SceneManager::LoadScene(SceneNames::kMenu);
}
