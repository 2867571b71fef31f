#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_paths.h"
#include "platform/assets/field_context.h"
#include "platform/assets/value.h"
#include "platform/core/globals.h"

namespace kz {

// How one kind of asset is stored; specialised next to the kind's type:
//   template <> struct AssetFormat<Texture> {
//       static constexpr std::string_view folder = "textures";  // below the assets root
//       static constexpr std::string_view kind = "texture";     // in messages
//       // Reads a file's contents; one message per problem.
//       static bool parse(const Value& json, std::string name, Texture& out, std::vector<std::string>&
//       errors);
//       // Optional: what a name with no file gets instead of an error.
//       static Texture fallback(std::string_view name, const std::filesystem::path& file);
//   };
// The asset type is a cheap handle or small value, empty (false) for "none".
template <class T>
struct AssetFormat;

namespace detail {
// The JSON of an asset file; false with `error` saying what is wrong with it.
bool readAssetJson(const std::filesystem::path& file, Value& json, std::string& error);
// `file: first; second`: every problem of one file in one message.
std::string joinProblems(const std::filesystem::path& file, const std::vector<std::string>& problems);
// `texture "../x": not an asset name (...)`.
std::string badAssetName(std::string_view kind, std::string_view name);
// `no texture "brick" in assets/textures (did you mean "bricks"?)`: the nearest name with a file.
std::string unknownAsset(std::string_view kind, std::string_view name, const std::filesystem::path& folder);
// "a texture", "an audio clip".
std::string withArticle(std::string_view kind);
}  // namespace detail

// Assets of one kind by name: "step" is read from <assets>/audio/step.json the
// first time it is asked for and shared afterwards. <assets> is the running
// scene manager's assets folder ("assets" without one). resetGlobals forgets
// what was loaded, so a fresh run sees the files as they are now.
template <class T>
class AssetLibrary {
public:
    using Format = AssetFormat<T>;

    // The named asset; an empty one with `error` set when the name is not a
    // plain asset name, no file has it, or its file is malformed.
    static T get(std::string_view name, std::string& error) {
        if (!isAssetName(name)) {
            error = detail::badAssetName(Format::kind, name);
            return {};
        }
        auto& loaded = cache();
        const std::filesystem::path file = assetFolder(Format::folder) / (std::string(name) + ".json");
        if (auto it = loaded.find(file); it != loaded.end()) return it->second;
        T asset{};
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            if constexpr (requires { Format::fallback(name, file); }) {
                asset = Format::fallback(name, file);
            } else {
                error = detail::unknownAsset(Format::kind, name, assetFolder(Format::folder));
                return {};
            }
        } else {
            // An asset whose fields name assets (data) could name itself, directly or through others.
            auto& open = opening();
            if (std::find(open.begin(), open.end(), file) != open.end()) {
                error = std::string(Format::kind) + " \"" + std::string(name) + "\" refers back to itself";
                return {};
            }
            open.push_back(file);
            const bool loadedOk = load(file, std::string(name), asset, error);
            open.pop_back();
            if (!loadedOk) return {};
        }
        loaded.emplace(file, asset);
        return asset;
    }

    // An asset from a file anywhere (tools, tests); not cached. False with
    // `error` naming the file and every problem in it.
    static bool load(const std::filesystem::path& file, std::string name, T& out, std::string& error) {
        Value json;
        if (!detail::readAssetJson(file, json, error)) {
            error = file.string() + ": " + error;
            return false;
        }
        std::vector<std::string> problems;
        if (Format::parse(json, std::move(name), out, problems)) return true;
        error = detail::joinProblems(file, problems);
        return false;
    }

    // Assets loaded so far.
    static size_t loadedCount() { return cache().size(); }

private:
    // The files being read, outermost first.
    static std::vector<std::filesystem::path>& opening() {
        static std::vector<std::filesystem::path> files;
        return files;
    }
    static std::map<std::filesystem::path, T>& cache() {
        static std::map<std::filesystem::path, T> loaded;
        [[maybe_unused]] static const bool registered = registerGlobalReset([] { cache().clear(); });
        return loaded;
    }
};

// A scene field naming an asset: null for none, else a name the library loads;
// a failure is the field's error.
template <class T>
bool loadAssetField(T& f, const Value& v, LoadContext& ctx) {
    f = {};
    if (v.isNull()) return true;
    if (!v.isString()) {
        ctx.error("expected the name of " + detail::withArticle(AssetFormat<T>::kind) + ", got " +
                  Value::kindName(v.kind()));
        return false;
    }
    std::string error;
    f = AssetLibrary<T>::get(v.asString(), error);
    if (!f) ctx.error(error);
    return static_cast<bool>(f);
}

}  // namespace kz
