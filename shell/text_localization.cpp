/*
 * Looks the label up on first use and keeps it in `text` for later calls.
 */
#include "shell/text_localization.h"

#include "platform/core/game_object.h"

kz::TextGraphic* TextLocalization::label() {
    if (!text) text = gameObject().getComponent<kz::Text>();
    return text.get();
}
