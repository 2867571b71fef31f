#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/assets/fields.h"

namespace kz {

// A shared configuration object: a plain struct declared with KZ_FIELDS and
// KZ_DATA_ASSET, read from <assets>/data/<name>.json,
//   {"type": "InputConfig", "fields": {"sensitivity": 2.5}}
// Fields left out keep the struct's defaults. Scenes name the asset like a clip
// ("input": "touch_input"); gameplay reads it through the handle
// (input->sensitivity). Shared and immutable: empty for "none".
template <class T>
class DataAsset {
public:
    DataAsset() = default;

    // The named asset, read once and shared; empty with `error` set when the
    // name is unknown or its file is malformed or holds another type.
    static DataAsset get(std::string_view name, std::string& error) {
        return AssetLibrary<DataAsset>::get(name, error);
    }

    explicit operator bool() const { return data_ != nullptr; }
    const T* operator->() const { return &data_->value; }
    const T& operator*() const { return data_->value; }
    const std::string& name() const {
        static const std::string kNone;
        return data_ ? data_->name : kNone;
    }

    friend bool operator==(const DataAsset& a, const DataAsset& b) { return a.data_ == b.data_; }

private:
    friend struct AssetFormat<DataAsset>;
    struct Loaded {
        std::string name;
        T value{};
    };
    std::shared_ptr<const Loaded> data_;
};

namespace detail {
// Reads a data file's contents into `object`, of the reflected type `info`;
// each problem goes to `ctx` with its field ("type", "Type.field").
bool loadDataObject(const Value& json, const TypeInfo& info, void* object, LoadContext& ctx);

template <class T>
bool checkDataObject(const Value& json, LoadContext& ctx) {
    static_assert(!std::is_base_of_v<Component, T>, "a data asset is a plain struct, not a component");
    T object{};
    return loadDataObject(json, typeInfoOf<T>(), &object, ctx);
}

using DataObjectCheck = bool (*)(const Value& json, LoadContext& ctx);
bool registerDataAssetType(const TypeInfo& info, DataObjectCheck check);
}  // namespace detail

// Validates one data file whatever its type: the problems of a file that no
// scene needs to name yet (kuzdra check).
std::vector<AssetError> checkDataAssetFile(const std::filesystem::path& file);

template <class T>
struct AssetFormat<DataAsset<T>> {
    static constexpr std::string_view folder = "data";
    static constexpr std::string_view kind = "data asset";
    static bool parse(const Value& json, std::string name, DataAsset<T>& out,
                      std::vector<std::string>& errors) {
        auto loaded = std::make_shared<typename DataAsset<T>::Loaded>();
        LoadContext ctx(name);
        if (!detail::loadDataObject(json, typeInfoOf<T>(), &loaded->value, ctx)) {
            for (const AssetError& e : ctx.errors())
                errors.push_back(e.field.empty() ? e.message : e.field + ": " + e.message);
            return false;
        }
        loaded->name = std::move(name);
        out.data_ = std::move(loaded);
        return true;
    }
};

// Scenes write a data asset as its name, or null for none.
template <class T>
struct FieldCodec<DataAsset<T>> {
    static std::string label() { return "DataAsset<" + typeInfoOf<T>().name + ">"; }
    static bool load(DataAsset<T>& f, const Value& v, LoadContext& ctx) { return loadAssetField(f, v, ctx); }
    static Value dump(const DataAsset<T>& f, DumpContext&) { return f ? Value(f.name()) : Value(); }
    static void copy(DataAsset<T>& d, const DataAsset<T>& s, CopyContext&) { d = s; }
};

}  // namespace kz

// Lets `kuzdra check` read data files of this type; after the type's KZ_FIELDS.
#define KZ_DATA_ASSET(Type)                \
    inline const bool kzDataAsset_##Type = \
        ::kz::detail::registerDataAssetType(::kz::typeInfoOf<Type>(), &::kz::detail::checkDataObject<Type>);
