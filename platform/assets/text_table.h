#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/assets/fields.h"

namespace kz {

// The texts of one language: <assets>/localization/<name>.json,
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

    // The named table, read once and shared; empty with `error` set when it is missing or malformed.
    static TextTable get(std::string_view name, std::string& error) {
        return AssetLibrary<TextTable>::get(name, error);
    }
    // A table from the contents of a table file; problems name the entry.
    static bool fromJson(const Value& json, std::string name, TextTable& out,
                         std::vector<std::string>& errors);
};

template <>
struct AssetFormat<TextTable> {
    static constexpr std::string_view folder = "localization";
    static constexpr std::string_view kind = "text table";
    static bool parse(const Value& json, std::string name, TextTable& out, std::vector<std::string>& errors) {
        return TextTable::fromJson(json, std::move(name), out, errors);
    }
};

template <>
struct FieldCodec<TextTable> {
    static std::string label() { return "TextTable"; }
    static bool load(TextTable& f, const Value& v, LoadContext& ctx) { return loadAssetField(f, v, ctx); }
    static Value dump(const TextTable& f, DumpContext&) { return f ? Value(f.name) : Value(); }
    static void copy(TextTable& d, const TextTable& s, CopyContext&) { d = s; }
};

}  // namespace kz
