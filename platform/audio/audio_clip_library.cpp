/*
 * Connects the asset loader to the synthesiser: a descriptor is parsed from JSON, rendered to
 * samples and wrapped as a named clip.
 */
#include "platform/audio/audio_clip_library.h"

namespace kz {

bool AssetFormat<AudioClip>::parse(const Value& json, std::string name, AudioClip& out,
                                   std::vector<std::string>& errors) {
    AudioClipDescriptor descriptor;
    // On failure `out` is left untouched and the messages are in `errors`.
    if (!AudioClipDescriptor::parse(json, descriptor, errors)) return false;
    out = AudioClipLibrary::fromDescriptor(std::move(name), descriptor);
    return true;
}

AudioClip AudioClipLibrary::fromDescriptor(std::string name, const AudioClipDescriptor& descriptor) {
    return AudioClip::fromSamples(std::move(name), descriptor.render(), descriptor.sampleRate);
}

}  // namespace kz
