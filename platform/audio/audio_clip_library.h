#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_descriptor.h"

namespace kz {

// Clips are synthesised from descriptors: "step" is <assets>/audio/step.json.
template <>
struct AssetFormat<AudioClip> {
    static constexpr std::string_view folder = "audio";
    static constexpr std::string_view kind = "audio clip";
    static bool parse(const Value& json, std::string name, AudioClip& out, std::vector<std::string>& errors);
};

// Clips by asset name, synthesised the first time each is asked for and shared afterwards.
class AudioClipLibrary {
public:
    // The named clip; an empty clip with `error` set when the name is not a
    // plain asset name or its descriptor is missing or malformed.
    static AudioClip get(std::string_view name, std::string& error) {
        return AssetLibrary<AudioClip>::get(name, error);
    }
    static AudioClip fromDescriptor(std::string name, const AudioClipDescriptor& descriptor);
};

}  // namespace kz
