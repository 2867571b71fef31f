/*
 * Pausing stops the game by setting the global time scale and listener volume to 0, with the panel
 * shown alongside.
 */
#include "shell/pause_menu.h"

#include "platform/assets/scene_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "shell/init_deal.h"
#include "shell/keys.h"

namespace {
void setRunning(bool running) {
    kz::Time::setTimeScale(running ? 1.0f : 0.0f);
    kz::AudioListener::setVolume(running ? 1.0f : 0.0f);
}
}  // namespace

void PauseMenu::pauseOn() {
    if (pause_ui) pause_ui->setActive(true);
    setRunning(false);
}

void PauseMenu::pauseOff() {
    if (pause_ui) pause_ui->setActive(false);
    setRunning(true);
}

void PauseMenu::exit() {
    // Time and volume are not part of the scene, so they are restored before leaving; otherwise
    // the next scene could start frozen and silent.
    setRunning(true);
    InitDeal::showAtMoment();
    kz::SceneManager::LoadScene(SceneNames::kMenu);
}

void PauseMenu::restart() {
    setRunning(true);
    kz::SceneManager::ReloadActiveScene();
}
