/*
 * Fills the page from the store at start, counts up on request and opens a fixed address for each
 * link method.
 */
#include "shell/web.h"

#include <string>

#include "platform/app/application.h"
#include "platform/core/game_object.h"
#include "platform/store/store.h"
#include "shell/keys.h"

#if !defined(KZ_LINK_CHANNEL_URL) || !defined(KZ_LINK_COMMUNITY_URL) || !defined(KZ_LINK_STORE_URL) || \
    !defined(KZ_LINK_MORE_GAMES_URL)
#error "the link addresses are set by shell/CMakeLists.txt"
#endif

void web::start() {
    const kz::Store& store = kz::Store::current();
    if (text_rec) text_rec->text = std::to_string(store.getInt(Keys::kQuest, 0));
    // The stored counter replaces any index set in the scene.
    index = store.getInt(Keys::kReviewCounter, 0);
    // Only a counter of exactly 2 activates the prompt; 1 or 3 leaves it as the scene has it.
    if (index == kReviewAt && otzv) otzv->setActive(true);
}

void web::indexplus() {
    // The count is stored at once, but the prompt is decided in start, not here.
    ++index;
    kz::Store::current().setInt(Keys::kReviewCounter, index);
}

void web::openChannel() {
    kz::Application::OpenURL(KZ_LINK_CHANNEL_URL);
}

void web::openCommunity() {
    kz::Application::OpenURL(KZ_LINK_COMMUNITY_URL);
}

void web::openStorePage() {
    kz::Application::OpenURL(KZ_LINK_STORE_URL);
}

void web::openMoreGames() {
    kz::Application::OpenURL(KZ_LINK_MORE_GAMES_URL);
}
