#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/audio_system.h"

namespace kz {

// The mixing core of AudioMixer, free of SDL so tests drive it directly. The
// game's thread hands it each frame's voices (setFrame); the device's thread
// pulls stereo from it (render). The caller serialises the two calls; render
// never allocates, and setFrame only while its scratch lists grow.
//
// Voices of one frame are matched to those already sounding by clip, direction
// and a cursor that moved on as a continuing sound would, so they play on
// untouched; a voice that jumped (a restart) is a new one, and one missing
// from the frame fades out.
class AudioMix {
public:
    // Sounds at once, fading ones included; further voices of a frame are not played.
    static constexpr int kMaxVoices = 128;

    explicit AudioMix(int sampleRate);

    int sampleRate() const { return rate_; }
    // The voices of the frame just stepped. `frameSeconds` is the real time that
    // frame moved the cursors on by; `paused` silences everything and holds it.
    void setFrame(std::span<const MixVoice> voices, double frameSeconds, bool paused);
    // Fills `stereo` (left, right, left, ...) with what plays next; every sample in [-1, 1].
    void render(std::span<float> stereo);
    // Voices sounding or fading out.
    int soundingVoices() const;

private:
    struct Voice {
        enum class State {
            Free,
            Playing,
            Leaving,  // gone from the game's list: fading out, or a one-shot playing out its end
            Ended,    // a one-shot played to its end, kept while the game still lists it
            Spent,    // silent, its clip to be let go on the game's thread
        };
        State state = State::Free;
        AudioClip clip;  // keeps the samples alive; set and dropped only by setFrame
        const float* samples = nullptr;
        size_t size = 0;        // samples in the clip
        double clipRate = 0.0;  // clip samples a second
        double played = 0.0;    // clip samples played since the start (the end, backwards)
        double speed = 0.0;     // the pitch's size: clip seconds a second
        bool loop = false;
        bool backward = false;
        bool listed = false;  // in the frame being matched
        float gainL = 0.0f, gainR = 0.0f;
        float targetL = 0.0f, targetR = 0.0f;
        float fade = 1.0f;
        float fadeStep = 0.0f;  // per output frame; negative fades out
        double reported = 0.0;  // the game's cursor last frame, in seconds
        // Since the device started it, loops counted out: clip samples it played,
        // and seconds the game's cursor moved on. They part only on drift.
        double heard = 0.0;
        double told = 0.0;

        double lengthSeconds() const { return static_cast<double>(size) / clipRate; }
        float at(size_t i) const;
        float sampleAt(double position) const;
    };
    struct Candidate {
        size_t voice;
        size_t slot;
        double miss;  // how far the reported cursor lies from where this slot's voice was due
    };

    void match(std::span<const MixVoice> voices, double frameSeconds);
    void carryOn(Voice& v, const MixVoice& mv);
    void start(const MixVoice& mv, double frameSeconds, bool resync);
    static void setTargets(Voice& v, const MixVoice& mv);
    Voice* freeSlot();
    void mixVoice(Voice& v, std::span<float> stereo) const;
    void finish(std::span<float> stereo);

    int rate_;
    float fadeStep_;  // per output frame, for fades and gain changes
    float limiterAttack_;
    float limiterRelease_;
    std::vector<Voice> slots_;
    std::vector<Candidate> candidates_;
    std::vector<int> slotOfVoice_;
    bool paused_ = false;
    float master_ = 1.0f;
    float envelope_ = 0.0f;
};

}  // namespace kz
