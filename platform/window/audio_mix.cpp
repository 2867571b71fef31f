#include "platform/window/audio_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kz {

namespace {

// Fades in, out and gain changes take this long, short enough to keep sounds
// tight and long enough not to click.
constexpr double kFadeSeconds = 0.005;
// Float frame times leave this much rounding in the game's cursors.
constexpr double kCursorSlack = 1e-4;
// A continuing sound moves on by its frame's time; this much more (the engine
// caps a frame at a third of a second by default) is a jump, played as a new sound.
constexpr double kLongestFrame = 0.5;
// The device runs ahead of the game by its buffer and the frame's jitter, and
// further after a stalled frame that the engine capped; replaying that is worse
// than running ahead, so only a real jump re-syncs.
constexpr double kAheadLimit = 0.5;
// The device falls behind only when it stops being fed.
constexpr double kBehindLimit = 0.1;
// Drift limits above scale with the pitch, but no smaller than at this pitch.
constexpr double kSlowestPitch = 0.25;
// Below this speed a sound is held, and a held sound is silent.
constexpr float kStill = 1e-3f;
// The limiter turns peaks down to this level; the soft clip above it keeps
// what slips through the attack under 1.
constexpr float kLimit = 0.9f;
constexpr float kLimiterAttackSeconds = 0.001f;
constexpr float kLimiterReleaseSeconds = 0.15f;

bool playable(const MixVoice& v) {
    return v.clip && v.clip.frequency() > 0 && !v.clip.samples().empty() && std::isfinite(v.cursor) &&
           std::isfinite(v.pitch) && std::isfinite(v.gain) && std::isfinite(v.pan);
}

double clipSeconds(const AudioClip& clip) {
    return static_cast<double>(clip.samples().size()) / clip.frequency();
}

// `x` brought into [-length / 2, length / 2): the shortest way round a loop.
double aroundLoop(double x, double length) {
    return x - length * std::floor(x / length + 0.5);
}

// How far the game moved a voice's cursor since the last frame.
double advanceOf(double reported, const MixVoice& now, double length) {
    const double advance = now.cursor - reported;
    return now.loop ? aroundLoop(advance, length) : advance;
}

float softClip(float x) {
    const float magnitude = std::abs(x);
    if (magnitude <= kLimit) return x;
    const float room = 1.0f - kLimit;
    return std::copysign(kLimit + room * std::tanh((magnitude - kLimit) / room), x);
}

float smoothing(float seconds, int rate) {
    return 1.0f - std::exp(-1.0f / (seconds * static_cast<float>(rate)));
}

}  // namespace

AudioMix::AudioMix(int sampleRate)
    : rate_(std::max(sampleRate, 1)),
      fadeStep_(static_cast<float>(1.0 / (kFadeSeconds * rate_))),
      limiterAttack_(smoothing(kLimiterAttackSeconds, rate_)),
      limiterRelease_(smoothing(kLimiterReleaseSeconds, rate_)),
      slots_(kMaxVoices) {
    candidates_.reserve(4 * kMaxVoices);
    slotOfVoice_.reserve(kMaxVoices);
}

float AudioMix::Voice::at(size_t i) const {
    if (i < size) return samples[i];
    return loop ? samples[i % size] : 0.0f;
}

float AudioMix::Voice::sampleAt(double position) const {
    const auto i = static_cast<size_t>(position);
    const auto t = static_cast<float>(position - static_cast<double>(i));
    const float a = at(i);
    return a + (at(i + 1) - a) * t;
}

void AudioMix::setFrame(std::span<const MixVoice> voices, double frameSeconds, bool paused) {
    paused_ = paused;
    if (!(frameSeconds >= 0.0)) frameSeconds = 0.0;
    for (Voice& v : slots_)
        if (v.state == Voice::State::Spent) v = Voice{};

    match(voices, frameSeconds);
    for (Voice& v : slots_) {
        if (v.listed) continue;
        if (v.state == Voice::State::Ended) {
            v = Voice{};
        } else if (v.state == Voice::State::Playing) {
            v.state = Voice::State::Leaving;
            // A one-shot the game saw end plays out its last moments; anything else fades.
            const double due = v.reported + frameSeconds * v.speed;
            if (v.loop || due < v.lengthSeconds() - kCursorSlack) v.fadeStep = -fadeStep_;
        }
    }
    for (size_t i = 0; i < voices.size(); ++i) {
        if (slotOfVoice_[i] >= 0)
            carryOn(slots_[static_cast<size_t>(slotOfVoice_[i])], voices[i]);
        else if (playable(voices[i]))
            start(voices[i], frameSeconds, /*resync=*/false);
    }
}

void AudioMix::match(std::span<const MixVoice> voices, double frameSeconds) {
    candidates_.clear();
    slotOfVoice_.assign(voices.size(), -1);
    for (Voice& v : slots_) v.listed = false;
    for (size_t i = 0; i < voices.size(); ++i) {
        const MixVoice& mv = voices[i];
        if (!playable(mv)) continue;
        const double speed = std::abs(mv.pitch);
        for (size_t s = 0; s < slots_.size(); ++s) {
            const Voice& v = slots_[s];
            if (v.state != Voice::State::Playing && v.state != Voice::State::Ended) continue;
            if (!(v.clip == mv.clip)) continue;
            if (speed > kStill && v.backward != (mv.pitch < 0.0f)) continue;
            const double advance = advanceOf(v.reported, mv, v.lengthSeconds());
            if (advance < -kCursorSlack || advance > (frameSeconds + kLongestFrame) * speed + kCursorSlack)
                continue;
            candidates_.push_back({i, s, std::abs(advance - frameSeconds * speed)});
        }
    }
    // The closest fits first, so sounds of one clip started moments apart keep their own voices.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        if (a.miss != b.miss) return a.miss < b.miss;
        return a.voice != b.voice ? a.voice < b.voice : a.slot < b.slot;
    });
    for (const Candidate& c : candidates_) {
        Voice& v = slots_[c.slot];
        if (slotOfVoice_[c.voice] >= 0 || v.listed) continue;
        slotOfVoice_[c.voice] = static_cast<int>(c.slot);
        v.listed = true;
    }
}

void AudioMix::carryOn(Voice& v, const MixVoice& mv) {
    v.told += advanceOf(v.reported, mv, v.lengthSeconds());
    v.reported = mv.cursor;
    if (v.state == Voice::State::Ended) return;
    const double speed = std::abs(mv.pitch);
    const double drift = v.heard / v.clipRate - v.told;
    const double scale = std::max(speed, kSlowestPitch);
    if ((drift > kAheadLimit * scale || drift < -kBehindLimit * scale) && freeSlot()) {
        v.state = Voice::State::Leaving;
        v.fadeStep = -fadeStep_;
        start(mv, 0.0, /*resync=*/true);
        return;
    }
    v.loop = mv.loop;
    v.speed = speed;
    setTargets(v, mv);
}

void AudioMix::start(const MixVoice& mv, double frameSeconds, bool resync) {
    Voice* v = freeSlot();
    if (!v) return;
    const double length = clipSeconds(mv.clip);
    double cursor = std::max(mv.cursor, 0.0);
    if (mv.loop) cursor = std::fmod(cursor, length);
    if (!mv.loop && cursor >= length - kCursorSlack) return;  // already over
    const double speed = std::abs(mv.pitch);
    const std::span<const float> samples = mv.clip.samples();

    v->clip = mv.clip;
    v->samples = samples.data();
    v->size = samples.size();
    v->clipRate = mv.clip.frequency();
    v->loop = mv.loop;
    v->backward = mv.pitch < 0.0f;
    v->speed = speed;
    v->reported = mv.cursor;
    v->listed = true;
    v->state = Voice::State::Playing;
    // A sound begun this very frame plays from its start, attack and all, a
    // frame late; one picked up mid-way starts at its cursor and fades in.
    const bool justBegun = !resync && cursor <= frameSeconds * speed + kCursorSlack;
    v->played = justBegun ? 0.0 : cursor * v->clipRate;
    v->heard = 0.0;
    v->told = 0.0;
    v->fade = justBegun ? 1.0f : 0.0f;
    v->fadeStep = justBegun ? 0.0f : fadeStep_;
    setTargets(*v, mv);
    v->gainL = v->targetL;
    v->gainR = v->targetR;
}

void AudioMix::setTargets(Voice& v, const MixVoice& mv) {
    const float gain = std::abs(mv.pitch) < kStill ? 0.0f : std::clamp(mv.gain, 0.0f, 1.0f);
    // Equal power: the sum of both sides' squares stays the voice's across the pan.
    const float angle = (std::clamp(mv.pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    v.targetL = gain * std::cos(angle);
    v.targetR = gain * std::sin(angle);
}

AudioMix::Voice* AudioMix::freeSlot() {
    for (Voice& v : slots_)
        if (v.state == Voice::State::Free) return &v;
    return nullptr;
}

void AudioMix::render(std::span<float> stereo) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    size_t frames = stereo.size() / 2;
    // Paused, the sounds go on only while the pause fades them, then hold.
    if (paused_) frames = std::min(frames, static_cast<size_t>(std::ceil(master_ / fadeStep_)));
    if (frames == 0) {
        // What was leaving has nothing left to fade.
        for (Voice& v : slots_)
            if (v.state == Voice::State::Leaving) v.state = Voice::State::Spent;
        return;
    }
    const std::span<float> live = stereo.first(2 * frames);
    for (Voice& v : slots_)
        if (v.state == Voice::State::Playing || v.state == Voice::State::Leaving) mixVoice(v, live);
    finish(live);
}

void AudioMix::mixVoice(Voice& v, std::span<float> stereo) const {
    const auto end = static_cast<double>(v.size);
    const double step = v.speed * v.clipRate / rate_;
    for (size_t f = 0; f + 1 < stereo.size(); f += 2) {
        const float s = v.sampleAt(v.backward ? end - v.played : v.played) * v.fade;
        v.gainL += std::clamp(v.targetL - v.gainL, -fadeStep_, fadeStep_);
        v.gainR += std::clamp(v.targetR - v.gainR, -fadeStep_, fadeStep_);
        stereo[f] += s * v.gainL;
        stereo[f + 1] += s * v.gainR;
        v.played += step;
        v.heard += step;
        if (v.played >= end) {
            if (!v.loop) {
                v.state = v.state == Voice::State::Playing ? Voice::State::Ended : Voice::State::Spent;
                return;
            }
            v.played = std::fmod(v.played, end);
        }
        if (v.fadeStep != 0.0f) {
            v.fade += v.fadeStep;
            if (v.fade >= 1.0f) {
                v.fade = 1.0f;
                v.fadeStep = 0.0f;
            } else if (v.fade <= 0.0f) {
                v.state = Voice::State::Spent;
                return;
            }
        }
    }
}

void AudioMix::finish(std::span<float> stereo) {
    const float target = paused_ ? 0.0f : 1.0f;
    for (size_t f = 0; f + 1 < stereo.size(); f += 2) {
        master_ += std::clamp(target - master_, -fadeStep_, fadeStep_);
        if (master_ < 1e-6f) master_ = 0.0f;
        float l = stereo[f] * master_;
        float r = stereo[f + 1] * master_;
        // One broken clip must not poison the limiter for good.
        if (!std::isfinite(l) || !std::isfinite(r)) l = r = 0.0f;
        const float peak = std::max(std::abs(l), std::abs(r));
        envelope_ += (peak - envelope_) * (peak > envelope_ ? limiterAttack_ : limiterRelease_);
        if (envelope_ < 1e-9f) envelope_ = 0.0f;
        const float gain = envelope_ > kLimit ? kLimit / envelope_ : 1.0f;
        stereo[f] = softClip(l * gain);
        stereo[f + 1] = softClip(r * gain);
    }
}

int AudioMix::soundingVoices() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Voice& v) {
        return v.state == Voice::State::Playing || v.state == Voice::State::Leaving;
    }));
}

}  // namespace kz
