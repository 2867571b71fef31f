/*
 * Looks up the rich text on its own object when none is set, and keeps it for later calls.
 */
#include "shell/rich_text_localization.h"

#include "platform/core/game_object.h"

kz::TextGraphic* RichTextLocalization::label() {
    if (!text) text = gameObject().getComponent<kz::RichText>();
    return text.get();
}
