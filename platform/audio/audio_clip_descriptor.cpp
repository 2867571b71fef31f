/*
 * Turns the JSON description of a synthesised sound into checked settings, and those settings into
 * mono samples. AudioClipDescriptor::parse() reads the clip's own keys first, because the voice
 * limits depend on its duration and sample rate, and it gathers messages in a shared list instead
 * of stopping at the first bad value. render() then adds the voices one by one into a single
 * buffer, shaping each oscillator or noise sample by its envelope, and applies the clip gain and
 * clipping last. It relies on ranges that parse() enforces, such as a positive sample rate.
 */
#include "platform/audio/audio_clip_descriptor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kz {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Reads the members of one JSON object, collecting errors under a path prefix.
class Reader {
public:
    Reader(const Value& object, std::string path, std::vector<std::string>& errors)
        : object_(object), path_(std::move(path)), errors_(errors) {}

    // Unknown keys are reported but still give true, so the known ones are checked in the same
    // pass; only a value that is not an object stops the caller.
    bool isObject(std::initializer_list<std::string_view> known) {
        if (!object_.isObject()) {
            error("", std::string("expected an object, got ") + Value::kindName(object_.kind()));
            return false;
        }
        // A misspelt key would otherwise be silently ignored.
        for (const auto& [key, value] : object_.members())
            if (std::find(known.begin(), known.end(), key) == known.end()) error(key, "unknown key");
        return true;
    }

    // Leaves `out` as it is when the key is absent.
    void number(std::string_view key, float& out, float min, float max) {
        const Value* v = object_.find(key);
        if (!v) return;
        if (!v->isNumber())
            return error(key, std::string("expected a number, got ") + Value::kindName(v->kind()));
        const double d = v->asNumber();
        // The test is negated so that NaN, which fails both comparisons, is rejected too.
        if (!(d >= min && d <= max))
            return error(key, v->toJson() + " is out of range [" + Value(min).toJson() + ", " +
                                  Value(max).toJson() + "]");
        out = static_cast<float>(d);
    }

    void integer(std::string_view key, int& out, int min, int max) {
        const Value* v = object_.find(key);
        if (!v) return;
        // A rate written as 22050.0 is held as a float and is refused here.
        if (!v->isInt()) return error(key, std::string("expected a whole number, got ") + v->toJson());
        // The range is checked on the 64-bit value, before the cast to int could change it.
        if (v->asInt() < min || v->asInt() > max)
            return error(key, v->toJson() + " is out of range [" + std::to_string(min) + ", " +
                                  std::to_string(max) + "]");
        out = static_cast<int>(v->asInt());
    }

    const Value* find(std::string_view key) const { return object_.find(key); }
    std::string path(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // An empty key puts the blame on the object itself; at the root, whose path is empty too, the
    // message gets no prefix.
    void error(std::string_view key, const std::string& message) {
        std::string where = key.empty() ? path_ : path(key);
        errors_.push_back(where.empty() ? message : where + ": " + message);
    }

private:
    const Value& object_;
    std::string path_;
    std::vector<std::string>& errors_;
};

bool parseWave(const Value* v, Waveform& out) {
    static const std::pair<const char*, Waveform> kNames[] = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"saw", Waveform::Saw},
                                                              {"noise", Waveform::Noise}};
    if (!v || !v->isString()) return false;
    for (const auto& [name, wave] : kNames)
        if (v->asString() == name) return out = wave, true;
    return false;
}

void parseVoice(const Value& json, std::string path, const AudioClipDescriptor& clip, SynthVoice& voice,
                std::vector<std::string>& errors) {
    Reader r(json, std::move(path), errors);
    if (!r.isObject({"wave", "frequency", "sweep", "start", "length", "gain", "envelope"})) return;
    // After a bad wave the voice keeps its default sine, so its other keys are still checked, with
    // a tone's limits.
    if (!parseWave(r.find("wave"), voice.wave))
        r.error("wave", "expected one of \"sine\", \"square\", \"triangle\", \"saw\", \"noise\"");

    const float nyquist = clip.sampleRate / 2.0f;
    const bool noise = voice.wave == Waveform::Noise;
    // Noise that gives no frequency draws a new value every sample, instead of taking the 440 Hz
    // default of SynthVoice.
    if (noise) voice.fromHz = 0.0f;
    r.number("frequency", voice.fromHz, noise ? 0.0f : 1.0f, nyquist);
    voice.toHz = voice.fromHz;
    if (const Value* sweep = r.find("sweep")) {
        if (r.find("frequency")) r.error("sweep", "give either frequency or sweep, not both");
        if (!sweep->isArray() || sweep->asArray().size() != 2) {
            r.error("sweep", "expected [fromHz, toHz]");
        } else {
            // Wrapping the two ends in an object lets Reader check them and name them, as in
            // "voices[0].sweep.to". The wrapper has to outlive `ends`, which keeps only a
            // reference. The 1 Hz minimum applies to noise as well, since render() divides by the
            // start pitch of a sweep.
            const Value pair(Value::Members{{"from", sweep->asArray()[0]}, {"to", sweep->asArray()[1]}});
            Reader ends(pair, r.path("sweep"), errors);
            ends.number("from", voice.fromHz, 1.0f, nyquist);
            ends.number("to", voice.toHz, 1.0f, nyquist);
        }
    } else if (!noise && !r.find("frequency")) {
        r.error("frequency", "a tone needs a frequency or a sweep");
    }
    // A start no later than the clip's end keeps the first sample index of the voice within the
    // buffer in render().
    r.number("start", voice.start, 0.0f, clip.duration);
    r.number("length", voice.length, 0.0f, AudioClipDescriptor::kMaxDuration);
    r.number("gain", voice.gain, 0.0f, 16.0f);
    if (const Value* env = r.find("envelope")) {
        Reader e(*env, r.path("envelope"), errors);
        if (e.isObject({"attack", "decay", "sustain", "release"})) {
            e.number("attack", voice.envelope.attack, 0.0f, AudioClipDescriptor::kMaxDuration);
            e.number("decay", voice.envelope.decay, 0.0f, AudioClipDescriptor::kMaxDuration);
            e.number("sustain", voice.envelope.sustain, 0.0f, 1.0f);
            e.number("release", voice.envelope.release, 0.0f, AudioClipDescriptor::kMaxDuration);
        }
    }
}

// A small xorshift stream: noise must be the same on every run and must not
// draw from the game's own random numbers.
class NoiseStream {
public:
    // Zero is replaced because xorshift maps it to itself, which would make the stream constant.
    explicit NoiseStream(uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483647.5f - 1.0f;
    }

private:
    uint32_t state_;
};

// Phase counts whole cycles, so only its fraction matters. The triangle starts at its low point: x
// = 0 gives -1, 0.25 gives 0 and 0.5 gives 1. Noise yields 0 here because render() draws it from a
// NoiseStream.
float oscillator(Waveform wave, double phase) {
    const double x = phase - std::floor(phase);  // position in the cycle, [0, 1)
    switch (wave) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * x));
        case Waveform::Square:
            return x < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return static_cast<float>(x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x);
        case Waveform::Saw:
            return static_cast<float>(2.0 * x - 1.0);
        case Waveform::Noise:
            break;
    }
    return 0.0f;
}

}  // namespace

// With attack 0.1, decay 0.1, sustain 0.5, release 0.2 and length 1, t = 0.15 gives 0.75 (halfway
// through the decay) and t = 0.95 gives 0.25 (release ramp 0.05 / 0.2, below the sustain). An
// attack or decay of 0 never reaches its division, because its branch cannot be taken.
float Envelope::level(float t, float length) const {
    if (t < 0.0f || t >= length) return 0.0f;
    float rise;
    if (t < attack)
        rise = t / attack;
    else if (t < attack + decay)
        rise = 1.0f - (1.0f - sustain) * (t - attack) / decay;
    else
        rise = sustain;
    // The release is a ramp to the end; taking the lower of the two keeps a
    // voice shorter than its envelope free of clicks.
    const float fall = release > 0.0f ? (length - t) / release : 1.0f;
    return std::clamp(std::min(rise, fall), 0.0f, 1.0f);
}

bool AudioClipDescriptor::parse(const Value& json, AudioClipDescriptor& out,
                                std::vector<std::string>& errors) {
    // The caller's list may already hold messages, so success means that this call added none. On
    // failure `out` has been reset and may be partly filled.
    const size_t before = errors.size();
    out = AudioClipDescriptor{};
    Reader r(json, "", errors);
    if (!r.isObject({"duration", "sampleRate", "gain", "voices"})) return false;
    if (!r.find("duration")) r.error("duration", "missing: the clip's length in seconds");
    r.number("duration", out.duration, 0.0f, kMaxDuration);
    if (r.find("duration") && out.duration <= 0.0f) r.error("duration", "must be above 0");
    r.integer("sampleRate", out.sampleRate, 8000, 48000);
    r.number("gain", out.gain, 0.0f, 16.0f);

    const Value* voices = r.find("voices");
    if (!voices || !voices->isArray() || voices->asArray().empty()) {
        r.error("voices", "expected a list of at least one voice");
    } else {
        // Voices start from the SynthVoice defaults, which stay in place for optional keys that
        // are absent.
        out.voices.resize(voices->asArray().size());
        for (size_t i = 0; i < out.voices.size(); ++i)
            parseVoice(voices->asArray()[i], "voices[" + std::to_string(i) + "]", out, out.voices[i], errors);
    }
    return errors.size() == before;
}

std::vector<float> AudioClipDescriptor::render() const {
    const size_t count = static_cast<size_t>(std::lround(static_cast<double>(duration) * sampleRate));
    std::vector<float> mix(count, 0.0f);
    const double dt = 1.0 / sampleRate;
    for (size_t v = 0; v < voices.size(); ++v) {
        const SynthVoice& voice = voices[v];
        // A voice starting at 0.2 in a 0.5 second clip with no length given runs for 0.3 seconds;
        // one starting right at the end gets 0 and is skipped.
        const float length = voice.length < 0.0f ? duration - voice.start : voice.length;
        if (length <= 0.0f) continue;
        const size_t first = static_cast<size_t>(std::lround(static_cast<double>(voice.start) * sampleRate));
        // A voice that would run past the clip is cut at the buffer's end, while its envelope is
        // still timed by its own full length.
        const size_t last = std::min(count, first + static_cast<size_t>(std::lround(length * sampleRate)));
        // Seeding from the voice's position gives each noise voice its own stream and repeats it
        // on every render; reordering voices therefore changes their noise.
        NoiseStream noise(static_cast<uint32_t>(0x9e3779b9u * (v + 1)));
        float held = noise.next();
        double phase = 0.0;
        for (size_t i = first; i < last; ++i) {
            const float t = static_cast<float>((i - first) * dt);
            // For a sweep from 200 to 800 Hz, halfway along gives 200 * 4^0.5 = 400 Hz. The phase
            // is summed step by step, so the wave stays continuous while the pitch moves.
            const double along = t / length;
            // Exponential sweeps sound even: each octave takes the same time.
            const double hz =
                voice.fromHz == voice.toHz
                    ? voice.fromHz
                    : voice.fromHz * std::pow(static_cast<double>(voice.toHz) / voice.fromHz, along);
            float sample;
            if (voice.wave == Waveform::Noise) {
                // A new value `hz` times a second (every sample at 0): lower rates rumble.
                const double before = phase;
                phase += hz * dt;
                // A new value is due when the phase enters another whole cycle: at 11025 Hz and a
                // rate of 22050, each value lasts two samples.
                if (hz <= 0.0 || std::floor(phase) != std::floor(before)) held = noise.next();
                sample = held;
            } else {
                sample = oscillator(voice.wave, phase);
                phase += hz * dt;
            }
            mix[i] += sample * voice.gain * voice.envelope.level(t, length);
        }
    }
    // Clipping waits until the voices are summed and scaled: two samples of 0.8 with a clip gain
    // of 0.5 give 0.8, not a clipped 0.5.
    for (float& s : mix) s = std::clamp(s * gain, -1.0f, 1.0f);
    return mix;
}

}  // namespace kz
