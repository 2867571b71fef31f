#include "platform/audio/audio_clip_library.h"

#include "platform/assets/asset_cache.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/scene_loader.h"

namespace kz {

AudioClip AudioClipLibrary::get(std::string_view name, std::string& error) {
    if (!isAssetName(name)) {
        error = "\"" + std::string(name) + "\" is not a clip name (letters, digits, _ - and / only)";
        return {};
    }
    auto& cache = assetCache<AudioClip>();
    const std::filesystem::path file = assetFolder("audio") / (std::string(name) + ".json");
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    AudioClip clip = load(file, std::string(name), error);
    if (clip) cache.emplace(file, clip);
    return clip;
}

AudioClip AudioClipLibrary::load(const std::filesystem::path& file, std::string name, std::string& error) {
    std::string text;
    if (!SceneLoader::readFile(file, text, error)) {
        error = "no audio clip \"" + name + "\": " + error;
        return {};
    }
    Value json;
    if (!Value::parseJson(text, json, error)) {
        error = file.string() + ": " + error;
        return {};
    }
    AudioClipDescriptor descriptor;
    std::vector<std::string> problems;
    if (!AudioClipDescriptor::parse(json, descriptor, problems)) {
        error = file.string() + ": ";
        for (size_t i = 0; i < problems.size(); ++i) error += (i ? "; " : "") + problems[i];
        return {};
    }
    return fromDescriptor(std::move(name), descriptor);
}

AudioClip AudioClipLibrary::fromDescriptor(std::string name, const AudioClipDescriptor& descriptor) {
    return AudioClip::fromSamples(std::move(name), descriptor.render(), descriptor.sampleRate);
}

}  // namespace kz
