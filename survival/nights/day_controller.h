#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/audio/audio_source.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/text_graphic.h"
#include "survival/nights/ai99_kuzdra.h"
#include "survival/nights/spawner99_ai.h"

// The nights clock: a 24-hour day that advances one hour every `speedDayChange` seconds of scaled time.
// Each hour switches the sun, sky, fog and ambient colours, the day and night sounds and captions; at 8:00
// and 22:00 the zombie waves change, at midnight the day counter rises, that day's difficulty applies and
// Kuzdra comes out to hunt; at 7:00 he is sated and rests until he is hidden at 8:00.
class DayController : public kz::Behaviour {
public:
    static inline kz::Ref<DayController> instance;
    // Seconds of scaled time per hour after the first, which is left on the next frame.
    static constexpr float kHourSeconds = 12.0f;
    static constexpr float kFirstHourSeconds = 0.0001f;
    // Day hours run from kDayStart to kDayEnd, both included; the others are night.
    static constexpr int kDayStart = 8;
    static constexpr int kDayEnd = 21;
    static constexpr int kNightWaveHour = 22;
    static constexpr int kHuntHour = 0;
    static constexpr int kSatedHour = 7;
    // Spawner divisors of the day and the night wave.
    static constexpr int kDayDivisor = 4;
    static constexpr int kNightDivisor = 1;

    float kuzdradamage = 0.0f;      // satiety one pie gives Kuzdra; set per day
    float timeReloadKuzdra = 0.0f;  // seconds of scaled time a sated Kuzdra rests; set per day
    kz::Ref<AI99_Kuzdra> kuzdraAI;
    std::vector<kz::Ref<Spawner99AI>> spawnersZombie;
    kz::Ref<kz::GameObject> kuzdra;
    kz::Ref<kz::GameObject> flashLight;  // the player's torch
    kz::Ref<kz::GameObject> daySound;
    kz::Ref<kz::GameObject> nightSound;
    kz::Ref<kz::Light> lightSun;
    std::vector<kz::Ref<kz::Camera>> cameras;  // background follows the sky
    int day = 0;
    kz::Ref<kz::GameObject> dayobjtxt;
    kz::Ref<kz::GameObject> nightobjtxt;
    kz::Ref<kz::TextGraphic> dayText;
    int time = 12;  // hour of the day [Limit: 0..23]
    kz::Ref<kz::TextGraphic> timerText;
    float speedDayChange = kHourSeconds;
    kz::Color32 lightSunTargetDay{255, 255, 255, 0};
    kz::Color32 skyColorTargetDay{217, 212, 212, 0};
    kz::Color32 ambietColorTargetDay{140, 140, 140, 0};
    kz::Color32 lightSunTargetNight{0, 9, 55, 0};
    kz::Color32 skyColorTargetNight{6, 18, 84, 0};
    kz::Color32 ambietColorTargetNight{11, 11, 11, 0};
    kz::Ref<kz::AudioSource> errorSound;

    void awake() override;
    void start() override;

    // The "not possible" sound of a refused action.
    void errorSnd();
    // Applies the lights, sounds, captions and Kuzdra of the current hour.
    void lightsConnect();
    // At 8:00 and 22:00: every zombie goes and the spawners send the day or the night wave.
    void diffcultChange();
    // The numbers of the current day: Kuzdra's satiety per pie, rest and range, and the extra zombies.
    void connectDiffDay();

    // The error sound through the scene's clock; nothing where the scene has none.
    static void refuse();
    // "07:" for hour 7, "13:" for hour 13.
    static std::string hourLabel(int hour);
    static bool isDayHour(int hour) { return hour >= kDayStart && hour <= kDayEnd; }
    static void checkFields(const DayController& clock, kz::LoadContext& ctx);

private:
    kz::Routine dayChangeCour();
    void applyColours(kz::Color32 sun, kz::Color32 sky, kz::Color32 ambient);
    void showHour();

    kz::RoutineHandle hourTick_;
};
KZ_FIELDS(DayController, kuzdradamage, timeReloadKuzdra, kuzdraAI, spawnersZombie, kuzdra, flashLight, daySound,
          nightSound, lightSun, cameras, day, dayobjtxt, nightobjtxt, dayText, time, timerText, speedDayChange,
          lightSunTargetDay, skyColorTargetDay, ambietColorTargetDay, lightSunTargetNight, skyColorTargetNight,
          ambietColorTargetNight, errorSound)
KZ_OPS(DayController, errorSnd, lightsConnect, diffcultChange, connectDiffDay)
KZ_VALIDATE(DayController, DayController::checkFields)
