#pragma once

#include <string>
#include <vector>

#include "platform/assets/value.h"

namespace kz {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack, decay, sustain, release: the loudness shape of one voice.
struct Envelope {
    float attack = 0.005f;  // seconds from silence to full level [Limit: >= 0]
    float decay = 0.0f;     // seconds from full level down to sustain [Limit: >= 0]
    float sustain = 1.0f;   // level held until the release [Limit: 0..1]
    float release = 0.01f;  // seconds down to silence at the voice's end [Limit: >= 0]

    // Level at `t` seconds into a voice of `length` seconds, in [0, 1].
    float level(float t, float length) const;
};

// One tone or noise of a clip.
struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float fromHz =
        440.0f;  // pitch at the voice's start; for noise, how often a new value is drawn (0: every sample)
    float toHz = 440.0f;   // pitch at its end (a sweep when it differs; exponential)
    float start = 0.0f;    // seconds into the clip
    float length = -1.0f;  // seconds; below 0 runs to the clip's end
    float gain = 1.0f;     // [Limit: >= 0]
    Envelope envelope;
};

// What assets/audio/<name>.json describes: a short synthesised sound (see docs/audio-clips.md).
struct AudioClipDescriptor {
    static constexpr int kDefaultSampleRate = 22050;
    static constexpr float kMaxDuration = 30.0f;

    float duration = 0.0f;  // seconds [Limit: (0, 30]]
    int sampleRate = kDefaultSampleRate;
    float gain = 1.0f;
    std::vector<SynthVoice> voices;

    // Reads a descriptor; false with one message per problem ("voices[1].wave: ...").
    static bool parse(const Value& json, AudioClipDescriptor& out, std::vector<std::string>& errors);
    // The samples, mixed and clipped to [-1, 1]. The same descriptor always gives the same samples.
    std::vector<float> render() const;
};

}  // namespace kz
