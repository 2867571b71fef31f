/*
 * Drives the nights from one clock. Each tick of dayChangeCour moves `time` on, shows it and calls
 * lightsConnect, which sets sounds, captions, Kuzdra and colours and ends in diffcultChange for
 * the zombie waves. At midnight connectDiffDay runs before that chain, so the new day's numbers
 * are in place when the hour takes effect. start sends the scene's own hour through the same chain
 * once, then starts the ticking.
 */
#include "survival/nights/day_controller.h"

#include <array>
#include <string>

#include "platform/ads/ads.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_settings.h"
#include "shell/panel_helpers.h"
#include "shell/tags.h"
#include "survival/nights/ai99_kuzdra.h"
#include "survival/nights/hp_gg99.h"
#include "survival/nights/spawner99_ai.h"

namespace {

constexpr int kHoursPerDay = 24;

// Kuzdra's numbers and the extra zombies of days 1 to 5; day 6 keeps day 5's, day 7 on has the last row.
struct DayNumbers {
    float kuzdradamage;
    float timeReloadKuzdra;
    float maxPlayerDist;
    int xsl;
};
// Indexed by day minus one: day 2 reads the second row, with satiety 0.1, a rest of 60 s, range
// 100 and 10 extra zombies.
constexpr std::array<DayNumbers, 5> kFirstDays = {DayNumbers{0.2f, 100.0f, 60.0f, 0},
                                                  DayNumbers{0.1f, 60.0f, 100.0f, 10},
                                                  DayNumbers{0.1f, 40.0f, 150.0f, 20},
                                                  DayNumbers{0.08f, 30.0f, 150.0f, 30},
                                                  DayNumbers{0.07f, 20.0f, 170.0f, 40}};
constexpr int kUnchangedDay = 6;
constexpr DayNumbers kLaterDays{0.05f, 20.0f, 200.0f, 40};

// The colours of the dawn and dusk hours; the others are the day and night targets.
constexpr kz::Color32 kDeepTwilightSun{60, 72, 132, 0};
constexpr kz::Color32 kDeepTwilightSky{41, 54, 122, 0};
constexpr kz::Color32 kDeepTwilightAmbient{44, 44, 44, 0};
constexpr kz::Color32 kTwilightSun{136, 145, 191, 0};
constexpr kz::Color32 kTwilightSky{101, 110, 159, 0};
constexpr kz::Color32 kTwilightAmbient{88, 88, 88, 0};
constexpr kz::Color32 kEveningSun{255, 219, 150, 0};
constexpr kz::Color32 kEveningSky{244, 199, 150, 0};
constexpr kz::Color32 kEveningAmbient{100, 100, 100, 0};
constexpr kz::Color32 kSunsetSun{191, 136, 31, 0};
constexpr kz::Color32 kSunsetSky{255, 156, 52, 0};
constexpr kz::Color32 kSunsetAmbient{88, 88, 88, 0};

// Every zombie of the scene goes, without its death steps.
void destroyZombies(kz::World& world) {
    // These zombies skip deathAI, so no spawner hears of them through minusMob.
    for (kz::GameObject* zombie : world.findGameObjectsWithTag(Tags::kBot)) kz::Destroy(zombie);
}

}  // namespace

void DayController::awake() {
    // With several clocks, the one that wakes last is the one that static callers reach.
    instance = this;
}

void DayController::checkFields(const DayController& clock, kz::LoadContext& ctx) {
    if (clock.time < 0 || clock.time >= kHoursPerDay)
        ctx.fieldError("time", "must be an hour from 0 to 23, got " + std::to_string(clock.time));
}

void DayController::start() {
    // A start hour set from elsewhere is pulled onto the clock face.
    if (time < 0 || time >= kHoursPerDay) {
        kz::Log::warning("nights", "\"" + kz::World::pathOf(gameObject()) + "\": DayController.time " +
                                       std::to_string(time) + " is no hour; starting at 12");
        time = 12;
    }
    // The scene's hour shows for one frame only.
    speedDayChange = kFirstHourSeconds;
    destroyZombies(gameObject().world());
    showHour();
    lightsConnect();
    hourTick_ = startRoutine(dayChangeCour());
    // Restored only after the routine has started and taken the short wait; set any earlier, the
    // first hour would last the full 12 s. A scene set to 12 therefore shows 12 for a frame and
    // then runs from 13.
    speedDayChange = kHourSeconds;
}

kz::Routine DayController::dayChangeCour() {
    co_await kz::wait(speedDayChange);
    if (time == kHoursPerDay - 1) {
        ++day;
        // Kuzdra's new chase range has to be set before lightsConnect sends him hunting at hour 0.
        connectDiffDay();
        showNumber(dayText, day);
        time = 0;
    } else {
        ++time;
    }
    showHour();
    lightsConnect();
    hourTick_ = startRoutine(dayChangeCour());
}

void DayController::showHour() {
    if (kz::TextGraphic* label = timerText.get()) label->text = hourLabel(time);
}

std::string DayController::hourLabel(int hour) {
    return (hour <= 9 ? "0" : "") + std::to_string(hour) + ":";
}

void DayController::lightsConnect() {
    const bool dayHour = isDayHour(time);
    setShown(daySound, dayHour);
    setShown(nightSound, !dayHour);
    setShown(dayobjtxt, dayHour);
    setShown(nightobjtxt, !dayHour);
    if (dayHour) {
        setShown(flashLight, false);
        // The other night hours match neither branch and leave torch and Kuzdra as they were:
        // coming from a day hour, both stay off through 22 and 23, and from midnight both stay on
        // through 7.
        setShown(kuzdra, false);
    } else if (time == kHuntHour) {
        setShown(flashLight, true);
        setShown(kuzdra, true);
        if (AI99_Kuzdra* hunter = kuzdraAI.get()) hunter->moveToPlayer = true;
    }

    // The order of these tests matters: hours 6, 7, 22 and 23 are picked out first, so `time <=
    // 19` below means 8 to 19, and the last branch is left with 21 alone.
    if (time <= 5) {
        applyColours(lightSunTargetNight, skyColorTargetNight, ambietColorTargetNight);
    } else if (time == 6 || time == 23) {
        applyColours(kDeepTwilightSun, kDeepTwilightSky, kDeepTwilightAmbient);
    } else if (time == kSatedHour || time == kNightWaveHour) {
        applyColours(kTwilightSun, kTwilightSky, kTwilightAmbient);
        // Dawn sates Kuzdra, so he rests until he goes at 8:00.
        if (time == kSatedHour)
            if (HP_GG99* health = HP_GG99::instance.get()) health->kuzdraHit(1.0f);
        // Comes up twice a day, at 7:00 and at 22:00.
        kz::Ads::show(kz::Ads::kInterstitial);
    } else if (time <= 19) {
        applyColours(lightSunTargetDay, skyColorTargetDay, ambietColorTargetDay);
    } else if (time == 20) {
        applyColours(kEveningSun, kEveningSky, kEveningAmbient);
    } else {
        applyColours(kSunsetSun, kSunsetSky, kSunsetAmbient);
    }
    diffcultChange();
}

void DayController::applyColours(kz::Color32 sun, kz::Color32 sky, kz::Color32 ambient) {
    if (kz::Light* light = lightSun.get()) light->color = kz::Color(sun);
    for (const auto& camera : cameras)
        if (kz::Camera* view = camera.get()) view->backgroundColor = kz::Color(sky);
    if (kz::RenderSettings* settings = kz::RenderSettings::active()) {
        // Fog shares the colour of the camera background, so distant things fade into the sky
        // instead of standing out against it.
        settings->fogColor = kz::Color(sky);
        settings->ambientSkyColor = kz::Color(ambient);
    }
}

void DayController::diffcultChange() {
    // lightsConnect calls this every hour; all but two of the hours end here.
    if (time != kDayStart && time != kNightWaveHour) return;
    // The old wave is cleared before any spawner sends the new one, since the search by tag would
    // take fresh zombies too.
    destroyZombies(gameObject().world());
    for (const auto& ref : spawnersZombie) {
        Spawner99AI* spawner = ref.get();
        // Spawners with patroolTree set take no part in the waves, and connectDiffDay leaves their
        // extra zombies alone as well.
        if (!spawner || spawner->patroolTree) continue;
        spawner->x = 0;
        spawner->del = time == kDayStart ? kDayDivisor : kNightDivisor;
        spawner->spawnMobsVoid();
    }
}

void DayController::connectDiffDay() {
    // Day 0 keeps the numbers set in the scene, and day 6 keeps those that day 5 left behind.
    if (day <= 0 || day == kUnchangedDay) return;
    // Day 3 takes row 2, with a rest of 40 s and range 150; day 7 is past the five rows and takes
    // kLaterDays.
    const DayNumbers& numbers =
        day <= static_cast<int>(kFirstDays.size()) ? kFirstDays[static_cast<size_t>(day - 1)] : kLaterDays;
    kuzdradamage = numbers.kuzdradamage;
    timeReloadKuzdra = numbers.timeReloadKuzdra;
    if (AI99_Kuzdra* hunter = kuzdraAI.get()) hunter->maxPlayerDist = numbers.maxPlayerDist;
    for (const auto& ref : spawnersZombie)
        if (Spawner99AI* spawner = ref.get(); spawner && !spawner->patroolTree) spawner->xsl = numbers.xsl;
}

void DayController::errorSnd() {
    if (kz::AudioSource* sound = errorSound.get()) sound->Play();
}

void DayController::refuse() {
    if (DayController* clock = instance.get()) clock->errorSnd();
}
