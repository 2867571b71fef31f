/*
 * Applies a quality level to the labels, the engine and the store in one call, and reports gaps in
 * a label list.
 */
#include "shell/quality_labels.h"

#include <string>

#include "platform/app/quality_settings.h"
#include "platform/core/color.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/store.h"
#include "shell/keys.h"

void chooseQuality(const std::vector<kz::Ref<kz::TextGraphic>>& labels, int level) {
    // The previous choice is not remembered, so every label is whitened before one is marked.
    for (const kz::Ref<kz::TextGraphic>& label : labels)
        if (label) label->color = kz::Color::white();
    kz::QualitySettings::setLevel(level);
    // The level is checked as given, not as clamped: with four labels, level 4 marks none, yet 4
    // is still stored.
    if (level >= 0 && level < static_cast<int>(labels.size()))
        if (kz::TextGraphic* chosen = labels[static_cast<size_t>(level)].get())
            chosen->color = kz::Color::red();
    kz::Store::current().setInt(Keys::kQuality, level);
}

void warnUnsetLabels(const kz::GameObject& owner, std::string_view field,
                     const std::vector<kz::Ref<kz::TextGraphic>>& labels) {
    for (size_t i = 0; i < labels.size(); ++i)
        if (!labels[i])
            kz::Log::warning("settings", "\"" + kz::World::pathOf(owner) + "\": " + std::string(field) + "[" +
                                             std::to_string(i) + "] is not set; that level shows no label");
}
