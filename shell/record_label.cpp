/*
 * Writes a stored integer into the text component on the same object each time the behaviour is
 * enabled. Without a label or a key it logs a warning and changes nothing.
 */
#include "shell/record_label.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

void RecordLabel::onEnable() {
    kz::TextGraphic* label = gameObject().getComponent<kz::TextGraphic>();
    if (!label || key.empty()) {
        kz::Log::warning("scene", "RecordLabel on '" + gameObject().name +
                                      (label ? "' names no key" : "' has no label beside it") +
                                      ": nothing shown");
        return;
    }
    label->text = std::to_string(kz::Store::current().getInt(key, 0));
}
