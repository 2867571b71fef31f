/*
 * Turns parsed JSON into an ordered list of keys and texts, and finds a text by scanning it from
 * the front. Parsing goes on past a bad entry to gather more problems, and hands the table over
 * only if it found none.
 */
#include "platform/assets/text_table.h"

namespace kz {

const std::string* TextTable::find(std::string_view key) const {
    for (const Entry& entry : entries)
        if (entry.key == key) return &entry.value;
    return nullptr;
}

bool TextTable::fromJson(const Value& json, std::string name, TextTable& out,
                         std::vector<std::string>& errors) {
    // The caller's list may already hold errors, so success is judged by whether this call added
    // to it.
    const size_t before = errors.size();
    const Value* list = json.isObject() ? json.find("entries") : nullptr;
    if (!list || !list->isArray()) {
        errors.push_back("expected {\"entries\": [...]}");
        return false;
    }
    for (const auto& [member, value] : json.members())
        if (member != "entries") errors.push_back("unknown key \"" + member + "\"");
    TextTable table;
    table.name = std::move(name);
    for (size_t i = 0; i < list->asArray().size(); ++i) {
        const Value& item = list->asArray()[i];
        const std::string where = "entries[" + std::to_string(i) + "]";
        const Value* key = item.isObject() ? item.find("key") : nullptr;
        const Value* text = item.isObject() ? item.find("value") : nullptr;
        if (!key || !key->isString() || !text || !text->isString()) {
            errors.push_back(where + ": expected {\"key\": \"...\", \"value\": \"...\"}");
            continue;
        }
        for (const auto& [member, value] : item.members())
            if (member != "key" && member != "value")
                errors.push_back(where + ": unknown key \"" + member + "\"");
        // Duplicate keys are not rejected: both entries are kept, and find returns the earlier
        // one.
        table.entries.push_back({key->asString(), text->asString()});
    }
    if (errors.size() != before) return false;
    out = std::move(table);
    return true;
}

}  // namespace kz
