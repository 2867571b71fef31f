/*
 * Implements the sound handle: fromSamples() fills a data block once and then shares it as const,
 * and the accessors read that block or return empty values when the handle has none.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/audio_clip_library.h"

namespace kz {

namespace {
const std::string kNoName;
}

AudioClip AudioClip::fromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    // Because of this check, a clip that holds data has a positive rate, which length() divides
    // by.
    if (sampleRate <= 0) return {};
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->sampleRate = sampleRate;
    data->samples = std::move(samples);
    return AudioClip(std::move(data));
}

const std::string& AudioClip::name() const {
    return data_ ? data_->name : kNoName;
}

float AudioClip::length() const {
    return data_ ? static_cast<float>(static_cast<double>(data_->samples.size()) / data_->sampleRate) : 0.0f;
}

int AudioClip::frequency() const {
    return data_ ? data_->sampleRate : 0;
}

std::span<const float> AudioClip::samples() const {
    return data_ ? std::span<const float>(data_->samples) : std::span<const float>();
}

bool FieldCodec<AudioClip>::load(AudioClip& f, const Value& v, LoadContext& ctx) {
    return loadAssetField(f, v, ctx);
}

}  // namespace kz
