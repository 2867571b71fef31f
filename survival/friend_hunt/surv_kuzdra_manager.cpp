/*
 * Closes a run in one pass: the player is swapped for the panel, the score is taken from the
 * spawner and compared with the stored best, and both go to the labels. Other objects reach death
 * through the instance published in awake. The two button methods then leave by loading a scene.
 */
#include "survival/friend_hunt/surv_kuzdra_manager.h"

#include "platform/assets/scene_manager.h"
#include "platform/core/time.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "shell/panel_helpers.h"
#include "survival/friend_hunt/spawn_zeruriz.h"

void SurvKuzdraManager::awake() {
    instance = this;
}

void SurvKuzdraManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void SurvKuzdraManager::death() {
    if (ended_) return;
    // Set first, so nothing that the steps below set off can end the run a second time.
    ended_ = true;

    if (controller)
        controller->setActive(false);
    else
        warned_.warn(*this, kNoPlayer, "SurvKuzdraManager.controller is not set: the player stays");
    if (deathUI)
        deathUI->setActive(true);
    else
        warned_.warn(*this, kNoPanel, "SurvKuzdraManager.deathUI is not set: no death panel");

    if (const spawnZeruriz* spawner = spawnZeruriz::instance.get())
        schet = spawner->schet;
    else
        warned_.warn(*this, kNoSpawner, "the scene has no spawnZeruriz: the run scores 0");
    kz::Store& store = kz::Store::current();
    record = store.getInt(Keys::kFriendHuntBest, 0);
    // A tie writes nothing: with a best of 8, a score of 8 leaves the store alone and 9 replaces
    // it.
    if (record < schet) {
        record = schet;
        store.setInt(Keys::kFriendHuntBest, schet);
    }
    if (!txt_curr || !txt_record)
        warned_.warn(*this, kNoLabels,
                     "SurvKuzdraManager.txt_curr or txt_record is not set: the panel shows less");
    showNumber(txt_curr, schet);
    showNumber(txt_record, record);
}

void SurvKuzdraManager::restart() {
    // The scale is set on kz::Time, not on this scene, so it is put to 1 before the reload.
    kz::Time::setTimeScale(1.0f);
    kz::SceneManager::ReloadActiveScene();
}

void SurvKuzdraManager::exit() {
    kz::Time::setTimeScale(1.0f);
    kz::SceneManager::LoadScene(SceneNames::kMenu);
}
