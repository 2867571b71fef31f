/*
 * Writes the clock's current day into the label; without a clock the label keeps its text.
 */
#include "survival/nights/days_survived.h"

#include "shell/panel_helpers.h"
#include "survival/nights/day_controller.h"

void DaysSurvived::onEnable() {
    if (const DayController* clock = DayController::instance.get()) showNumber(label, clock->day);
}
