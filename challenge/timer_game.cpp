/*
 * Counts down with a routine that waits one tick, takes a second off, writes both labels and
 * starts itself again until timerOver is set. start() launches it once the values are in range; at
 * 0:00 it calls the time-out of each flagged mini-game that is present.
 */
#include "challenge/timer_game.h"

#include <algorithm>
#include <string>

#include "challenge/honeycomb/soty_game.h"
#include "challenge/pie_ball/quest4_manager.h"
#include "challenge/platforms/platform_game.h"
#include "challenge/red_light/quest_red_light.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {
constexpr int kLastSecond = 59;

// Zero is refused because tick() subtracts before it compares with 0: a start at 0 would go to -1
// and miss the test.
bool validSecond(int second) {
    return second >= 1 && second <= kLastSecond;
}

void write(const kz::Ref<kz::TextGraphic>& label, int value) {
    if (kz::TextGraphic* text = label.get()) text->text = (value < 10 ? "0" : "") + std::to_string(value);
}
}  // namespace

void timerGame::awake() {
    instance = this;
}

void timerGame::checkFields(const timerGame& timer, kz::LoadContext& ctx) {
    if (!validSecond(timer.second))
        ctx.fieldError("second", "must start from 1 to 59, got " + std::to_string(timer.second) +
                                     ": the countdown would never run out");
    if (timer.minutes < 0)
        ctx.fieldError("minutes", "must be 0 or more, got " + std::to_string(timer.minutes) +
                                      ": the countdown would never run out");
}

void timerGame::start() {
    // Scenes are checked on loading; a start set from elsewhere is pulled into range so the quest still ends.
    if (!validSecond(second) || minutes < 0) {
        kz::Log::warning("series", "\"" + kz::World::pathOf(gameObject()) + "\": countdown " +
                                       std::to_string(minutes) + ":" + std::to_string(second) +
                                       " cannot run out; starting it from the nearest valid time");
        minutes = std::max(minutes, 0);
        second = std::clamp(second, 1, kLastSecond);
    }
    startRoutine(tick());
}

kz::Routine timerGame::tick() {
    co_await kz::wait(kTick);
    // Read after the wait, so a stop set during it still cancels this tick; no further tick is
    // started, so clearing the flag later does not resume the clock.
    if (stopTimer) co_return;
    --second;
    // From 2:01 this tick gives 1:59; from 0:01 it gives 0:00 and the time is over.
    if (second == 0) {
        if (minutes > 0) {
            --minutes;
            second = kLastSecond;
        } else if (minutes == 0) {
            // Set before the calls below, so a mini-game that asks already sees the time as run
            // out.
            timerOver = true;
            if (QuestRedLight* redLight = QuestRedLight::instance.get(); game1 && redLight) redLight->killAllmob();
            if (SotyGame* soty = SotyGame::instance.get(); game2 && soty) soty->deathPl();
            if (Quest4Manager* pieBall = Quest4Manager::instance.get(); game4 && pieBall) pieBall->finishGame();
            if (PlatformGame* course = PlatformGame::instance.get(); game56 && course) course->death();
        }
    }
    write(minutes_txt, minutes);
    write(second_txt, second);
    if (!timerOver) startRoutine(tick());
}
