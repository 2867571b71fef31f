#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_descriptor.h"

namespace kz {

// Clips by asset name: "step" is synthesised from <assets>/audio/step.json the
// first time it is asked for and shared afterwards. <assets> is the running
// scene manager's assets folder ("assets" without one).
class AudioClipLibrary {
public:
    // The named clip; an empty clip with `error` set when the name is not a
    // plain asset name or its descriptor is missing or malformed.
    static AudioClip get(std::string_view name, std::string& error);
    // A clip from a descriptor file anywhere (tools, tests); not cached.
    static AudioClip load(const std::filesystem::path& file, std::string name, std::string& error);
    static AudioClip fromDescriptor(std::string name, const AudioClipDescriptor& descriptor);
};

}  // namespace kz
