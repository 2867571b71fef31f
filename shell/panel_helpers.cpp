#include "shell/panel_helpers.h"

#include <string>

#include "platform/store/store.h"
#include "shell/keys.h"

void setShown(const kz::Ref<kz::GameObject>& object, bool shown) {
    if (kz::GameObject* go = object.get()) go->setActive(shown);
}

void showNumber(const kz::Ref<kz::TextGraphic>& label, int value) {
    if (kz::TextGraphic* text = label.get()) text->text = std::to_string(value);
}

void drawHearts(const std::vector<kz::Ref<kz::GameObject>>& hearts, int lives) {
    // With three hearts and lives at 2, hearts 0 and 1 show and heart 2 hides. The cast keeps the
    // comparison signed, so a negative count hides them all.
    for (size_t i = 0; i < hearts.size(); ++i) setShown(hearts[i], static_cast<int>(i) < lives);
}

// The caller's own counter is raised through the reference, so it stays equal to the stored one.
// No upper limit is applied here.
void grantVideoLife(int& lives, const kz::Ref<kz::GameObject>& retryButton,
                    const kz::Ref<kz::GameObject>& rewardButton) {
    ++lives;
    kz::Store& store = kz::Store::current();
    store.setInt(Keys::kLives, lives);
    setShown(retryButton, true);
    setShown(rewardButton, false);
    store.setInt(Keys::kCanReward, 0);
}
