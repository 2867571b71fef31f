/*
 * Loads a data file into a plain struct through its reflected type, and checks such files when the
 * caller does not know the type. Types enter a shared table through registerDataAssetType;
 * checkDataAssetFile reads the declared type, finds its check in that table and runs it, which
 * leads back to loadDataObject with a temporary object. Problems gather in the LoadContext, and
 * success means that no new ones were added.
 */
#include "platform/assets/data_asset.h"

#include <algorithm>
#include <map>

#include "platform/core/closest_name.h"

namespace kz {

namespace {
// A static inside the function is built on first use, so the KZ_DATA_ASSET initialisers of other
// source files can register before this file's own statics are set up.
std::map<const TypeInfo*, detail::DataObjectCheck>& dataTypes() {
    static std::map<const TypeInfo*, detail::DataObjectCheck> types;
    return types;
}

// The "type" a data file declares; null, with the problem in ctx, when it has none.
const std::string* declaredType(const Value& json, LoadContext& ctx) {
    if (!json.isObject()) {
        ctx.error(std::string("expected {\"type\": \"...\", \"fields\": {...}}, got ") +
                  Value::kindName(json.kind()));
        return nullptr;
    }
    FieldScope scope(ctx, "type");
    const Value* type = json.find("type");
    if (!type || !type->isString()) {
        ctx.error("expected the name of the struct the file holds");
        return nullptr;
    }
    return &type->asString();
}
}  // namespace

namespace detail {

bool loadDataObject(const Value& json, const TypeInfo& info, void* object, LoadContext& ctx) {
    // The context may already hold errors, so the result is judged by what this call adds and not
    // by an empty list.
    const size_t before = ctx.errors().size();
    const std::string* type = declaredType(json, ctx);
    if (!type) return false;
    // Through the registry, so a file may name the type any way a scene may.
    if (TypeRegistry::find(*type) != &info) {
        FieldScope scope(ctx, "type");
        ctx.error("expected \"" + info.name + "\", got \"" + *type + "\"");
        return false;
    }
    for (const auto& [key, value] : json.members())
        if (key != "type" && key != "fields") {
            FieldScope scope(ctx, key);
            ctx.error("unknown key (a data file has \"type\" and \"fields\")");
        }
    // A file without "fields" is accepted: the object keeps its defaults and is still validated
    // below.
    if (const Value* fields = json.find("fields")) {
        FieldScope scope(ctx, info.name);
        loadStruct(info, object, *fields, ctx);
    }
    // There is no scene to resolve "#id" against, and a data asset outlives every scene.
    for (const LoadContext::PendingRef& ref : ctx.pendingRefs()) {
        FieldScope scope(ctx, ref.field);
        ctx.error("a data asset cannot refer to scene objects");
    }
    ctx.pendingRefs().clear();
    // Validation runs only on an object that loaded without errors, so validateFields never sees
    // half-read values.
    if (ctx.errors().size() == before) {
        FieldScope scope(ctx, info.name);
        info.validateFields(object, ctx);
    }
    return ctx.errors().size() == before;
}

bool registerDataAssetType(const TypeInfo& info, DataObjectCheck check) {
    dataTypes()[&info] = check;
    return true;
}

}  // namespace detail

std::vector<AssetError> checkDataAssetFile(const std::filesystem::path& file) {
    LoadContext ctx(file.string());
    Value json;
    std::string error;
    if (!detail::readAssetJson(file, json, error)) {
        ctx.error(error);
        return ctx.errors();
    }
    if (const std::string* type = declaredType(json, ctx)) {
        const auto& types = dataTypes();
        // A name the registry does not know matches no key, since the keys are addresses of real
        // types, and ends in the suggestion below.
        if (auto it = types.find(TypeRegistry::find(*type)); it != types.end()) {
            it->second(json, ctx);
        } else {
            // The map is ordered by address, which can differ between runs; sorting gives the
            // suggestion search a fixed order.
            std::vector<std::string_view> names;
            for (const auto& [info, check] : types) names.push_back(info->name);
            std::sort(names.begin(), names.end());
            FieldScope scope(ctx, "type");
            ctx.error("no data asset type is named \"" + *type + "\"" +
                      didYouMean(closestName(*type, names)));
        }
    }
    return ctx.errors();
}

}  // namespace kz
