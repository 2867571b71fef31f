#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/fields.h"

// The texts of one language: assets/localization/<name>.json,
//   {"entries": [{"key": "menu.play", "value": "Play"}, ...]}
// Scenes name a table by its file name without ".json".
struct TextTable {
    struct Entry {
        std::string key;
        std::string value;  // the text shown
    };

    std::string name;            // empty for no table
    std::vector<Entry> entries;  // in file order

    explicit operator bool() const { return !name.empty(); }
    // The value of the first entry with exactly this key (case-sensitive), or null.
    const std::string* find(std::string_view key) const;

    // The named table from the localization folder; empty with `error` set when it is missing or malformed.
    static TextTable get(std::string_view name, std::string& error);
    // A table from the contents of a table file; problems name the entry.
    static bool fromJson(const kz::Value& json, std::string name, TextTable& out,
                         std::vector<std::string>& errors);
};

namespace kz {
template <>
struct FieldCodec<TextTable> {
    static std::string label() { return "TextTable"; }
    static bool load(TextTable& f, const Value& v, LoadContext& ctx);
    static Value dump(const TextTable& f, DumpContext&) { return f ? Value(f.name) : Value(); }
    static void copy(TextTable& d, const TextTable& s, CopyContext&) { d = s; }
};
}  // namespace kz
