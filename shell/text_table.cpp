/*
 * Turns a table name held in a scene field into the key and value pairs of a JSON file. The field
 * codec hands the name to get, which checks it, tries a cache and otherwise reads and parses the
 * file and passes it to fromJson. Failures travel back as text beside an empty table, and the
 * codec reports them on the load context. Only a table without a single problem is cached, so a
 * name that failed is read from disk again at the next request.
 */
#include "shell/text_table.h"

#include <cctype>
#include <filesystem>
#include <map>

#include "platform/assets/scene_loader.h"
#include "platform/assets/scene_manager.h"
#include "platform/assets/value.h"

namespace {
// Names are looked up as files, so they may not climb out of the folder.
bool isTableName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Without a scene manager the folder is relative to the working directory.
std::filesystem::path tablesFolder() {
    const kz::SceneManager* scenes = kz::SceneManager::instance();
    return (scenes ? scenes->assetsRoot() : std::filesystem::path("assets")) / "localization";
}
}  // namespace

// The scan is linear, and the pointer leads into this table's own entries: it is good only while
// the table lives and entries stays unchanged.
const std::string* TextTable::find(std::string_view key) const {
    for (const Entry& entry : entries)
        if (entry.key == key) return &entry.value;
    return nullptr;
}

bool TextTable::fromJson(const kz::Value& json, std::string name, TextTable& out,
                         std::vector<std::string>& errors) {
    // The caller's list may already hold problems, so failure is judged by growth: 2 before and 3
    // after fails, 2 and 2 passes.
    const size_t before = errors.size();
    const kz::Value* list = json.isObject() ? json.find("entries") : nullptr;
    if (!list || !list->isArray()) {
        errors.push_back("expected {\"entries\": [...]}");
        return false;
    }
    // Problems from here on are collected without stopping, so one pass names the faults of the
    // whole file.
    for (const auto& [member, value] : json.members())
        if (member != "entries") errors.push_back("unknown key \"" + member + "\"");
    TextTable table;
    table.name = std::move(name);
    for (size_t i = 0; i < list->asArray().size(); ++i) {
        const kz::Value& item = list->asArray()[i];
        const std::string where = "entries[" + std::to_string(i) + "]";
        const kz::Value* key = item.isObject() ? item.find("key") : nullptr;
        const kz::Value* text = item.isObject() ? item.find("value") : nullptr;
        if (!key || !key->isString() || !text || !text->isString()) {
            errors.push_back(where + ": expected {\"key\": \"...\", \"value\": \"...\"}");
            continue;
        }
        for (const auto& [member, value] : item.members())
            if (member != "key" && member != "value")
                errors.push_back(where + ": unknown key \"" + member + "\"");
        // A repeated key is stored again, but find stops at the first: after "a" = "x" and "a" =
        // "y" it gives "x".
        table.entries.push_back({key->asString(), text->asString()});
    }
    // On failure `out` keeps what it held; the partly filled table is dropped.
    if (errors.size() != before) return false;
    out = std::move(table);
    return true;
}

TextTable TextTable::get(std::string_view name, std::string& error) {
    // Checked before a path is built: "../en" and "en.json" both fail at their first dot, and an
    // empty name fails too.
    if (!isTableName(name)) {
        error = "\"" + std::string(name) + "\" is not a text table name (letters, digits, _ and - only)";
        return {};
    }
    // Tables do not change while the game runs; every scene shares one copy of each.
    static std::map<std::filesystem::path, TextTable> cache;
    // The full path is the cache key, so the same name under another assets root is a separate
    // table.
    const std::filesystem::path file = tablesFolder() / (std::string(name) + ".json");
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    std::string text;
    kz::Value json;
    if (!kz::SceneLoader::readFile(file, text, error)) return {};
    if (!kz::Value::parseJson(text, json, error)) {
        error = file.string() + ": " + error;
        return {};
    }
    TextTable table;
    std::vector<std::string> problems;
    if (!fromJson(json, std::string(name), table, problems)) {
        error = file.string() + ": ";
        for (size_t i = 0; i < problems.size(); ++i) error += (i ? "; " : "") + problems[i];
        return {};
    }
    cache.emplace(file, table);
    return table;
}

namespace kz {
bool FieldCodec<TextTable>::load(TextTable& f, const Value& v, LoadContext& ctx) {
    // Cleared first, so a null or a value of the wrong kind leaves no earlier table in the field.
    f = {};
    // Null is a valid "no table", and it is what dump writes for an empty one.
    if (v.isNull()) return true;
    if (!v.isString()) {
        ctx.error(std::string("expected a text table name, got ") + Value::kindName(v.kind()));
        return false;
    }
    std::string error;
    f = TextTable::get(v.asString(), error);
    if (!f) ctx.error(error);
    // The name tells success from failure: get returns a non-empty one only with a complete table.
    return static_cast<bool>(f);
}
}  // namespace kz
