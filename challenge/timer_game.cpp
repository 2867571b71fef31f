#include "challenge/timer_game.h"

#include <string>

#include "challenge/honeycomb/soty_game.h"
#include "challenge/red_light/quest_red_light.h"

namespace {
constexpr int kLastSecond = 59;

void write(const kz::Ref<kz::TextGraphic>& label, int value) {
    if (kz::TextGraphic* text = label.get()) text->text = (value < 10 ? "0" : "") + std::to_string(value);
}
}  // namespace

void timerGame::awake() {
    instance = this;
}

void timerGame::start() {
    startRoutine(tick());
}

kz::Routine timerGame::tick() {
    co_await kz::wait(kTick);
    if (stopTimer) co_return;
    --second;
    if (second == 0) {
        if (minutes > 0) {
            --minutes;
            second = kLastSecond;
        } else if (minutes == 0) {
            // The time-outs of pie-ball (game4) and the platforms (game56) join as those games do.
            timerOver = true;
            if (QuestRedLight* redLight = QuestRedLight::instance.get(); game1 && redLight) redLight->killAllmob();
            if (SotyGame* soty = SotyGame::instance.get(); game2 && soty) soty->deathPl();
        }
    }
    write(minutes_txt, minutes);
    write(second_txt, second);
    if (!timerOver) startRoutine(tick());
}
