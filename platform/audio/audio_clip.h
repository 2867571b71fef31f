#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/assets/fields.h"

namespace kz {

// A sound: mono float samples in [-1, 1] at a sample rate. Clips are shared and
// never change, so an AudioClip is a cheap handle that copies freely; an empty
// handle is "no clip". Scenes name clips by asset ("step" is assets/audio/step.json).
class AudioClip {
public:
    AudioClip() = default;

    // A clip from samples made in code (tests, generated effects).
    static AudioClip fromSamples(std::string name, std::vector<float> samples, int sampleRate);

    explicit operator bool() const { return data_ != nullptr; }
    // The asset name; empty for no clip.
    const std::string& name() const;
    // Seconds of sound at pitch 1; 0 for no clip.
    float length() const;
    // Samples per second; 0 for no clip.
    int frequency() const;
    std::span<const float> samples() const;

    // The same clip (or both none).
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

private:
    struct Data {
        std::string name;
        int sampleRate = 0;
        std::vector<float> samples;
    };
    explicit AudioClip(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

// Scenes write a clip as its asset name, or null for none.
template <>
struct FieldCodec<AudioClip> {
    static std::string label() { return "AudioClip"; }
    static bool load(AudioClip& f, const Value& v, LoadContext& ctx);
    static Value dump(const AudioClip& f, DumpContext&) { return f ? Value(f.name()) : Value(); }
    static void copy(AudioClip& d, const AudioClip& s, CopyContext&) { d = s; }
};

}  // namespace kz
