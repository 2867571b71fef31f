#include "shell/menu.h"

#include "platform/ads/ads.h"
#include "platform/app/application.h"
#include "platform/assets/scene_manager.h"
#include "platform/store/store.h"
#include "shell/keys.h"

void Menu::StartGame() {
    const bool underWay = kz::Store::current().getInt(Keys::kQuest, 0) > 0;
    kz::SceneManager::LoadScene(underWay ? SceneNames::kSeries : SceneNames::kNewSeries);
    kz::Ads::show(kz::Ads::kInterstitial);
}

void Menu::SURVIVAL() {
    kz::SceneManager::LoadScene(SceneNames::kSeries);
}

void Menu::Exit() {
    kz::Application::Quit();
}

// The labels on screen were drawn from the erased keys: reloading redraws them from the defaults, and no
// component keeps values from before the erase that it could write back later.
void Menu::del() {
    Keys::eraseAll();
    kz::SceneManager::ReloadActiveScene();
}
