#include "village/timer_miss.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/vector2.h"
#include "platform/store/store.h"
#include "shell/keys.h"
#include "village/random_death.h"

namespace {

constexpr float kSecondsPerMinute = 60.0f;
constexpr int kWarnNoDeathScreens = 0;
constexpr int kWarnNobodyKills = 1;

// The death screens of an expiry: Kuzdra's three, or the grandfather's one.
const kz::Vector2 kKuzdraDeaths{0.0f, 3.0f};
const kz::Vector2 kDedDeath{7.0f, 7.0f};

// A clock value as a plain number: "5", "12" (a fraction, never on a normal clock, keeps its digits).
std::string plain(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void write(const kz::Ref<kz::TextGraphic>& label, const std::string& text) {
    if (kz::TextGraphic* shown = label.get()) shown->text = text;
}

// Whole minutes and seconds below a minute; a time at or below zero is 0:00.
void normalise(float& minutes, float& second) {
    const float total = minutes * kSecondsPerMinute + second;
    if (total <= 0.0f) {
        minutes = 0.0f;
        second = 0.0f;
        return;
    }
    minutes = std::floor(total / kSecondsPerMinute);
    second = total - minutes * kSecondsPerMinute;
}

}  // namespace

void TimerMiss::awake() {
    instance = this;
}

void TimerMiss::start() {
    sl = kz::Store::current().getInt(Keys::kDifficulty, 0);
    float change = 0.0f;
    if (sl == 0 || sl == 1) change = kEasyBonus;
    if (sl == 3 || sl == 4) change = -kHardCut;
    second += change;
    secondsBegin += change;
    normalise(minutesBegin, secondsBegin);
    normalise(minutes, second);
    showPlain();
}

void TimerMiss::timeStart() {
    timeStop();
    minutes = minutesBegin;
    second = secondsBegin;
    normalise(minutes, second);
    showPlain();
    tick_ = startRoutine(tick());
}

void TimerMiss::timeStop() {
    if (tick_) stopRoutine(tick_);
    tick_ = {};
}

bool TimerMiss::running() const {
    return tick_ && isRoutineRunning(tick_);
}

kz::Routine TimerMiss::tick() {
    co_await kz::wait(kTick);
    second -= 1.0f;
    // Seconds added from outside since the last tick are folded in here.
    normalise(minutes, second);
    const auto padded = [](float value) { return (value < 10.0f ? "0" : "") + plain(value); };
    write(minutes_txt, padded(minutes));
    write(second_txt, padded(second));
    if (minutes <= 0.0f && second <= 0.0f) {
        tick_ = {};
        expire();
        co_return;
    }
    tick_ = startRoutine(tick());
}

void TimerMiss::expire() {
    randomDeath* deaths = randomDeath::instance.get();
    if (!deaths) {
        warned_.warn(*this, kWarnNoDeathScreens, "TimerMiss ran out but the scene has no randomDeath");
        return;
    }
    if (!kuzdra && !ded)
        warned_.warn(*this, kWarnNobodyKills, "TimerMiss ran out with neither kuzdra nor ded set");
    if (kuzdra) deaths->deathStart(kKuzdraDeaths);
    if (ded) deaths->deathStart(kDedDeath);
}

void TimerMiss::showPlain() const {
    write(minutes_txt, plain(minutes));
    write(second_txt, plain(second));
}
