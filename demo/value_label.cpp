/*
 * Each op formats its value, adds the prefix and writes the label if there is one; showNumber also
 * passes the raw value to the bar.
 */
#include "demo/value_label.h"

#include <charconv>

namespace {
// Shortest text that reads back as the same float: 0.25, not 0.250000.
std::string shortest(float value) {
    // Enough for the longest shortest form of a float; to_chars adds no terminator, hence the
    // explicit end.
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}
}  // namespace

void ValueLabel::showNumber(float value) {
    if (kz::TextGraphic* text = label.get()) text->text = prefix + shortest(value);
    if (kz::Image* image = bar.get()) image->setFillAmount(value);
}

void ValueLabel::showInt(int value) {
    if (kz::TextGraphic* text = label.get()) text->text = prefix + std::to_string(value);
}

void ValueLabel::showSwitch(bool on) {
    if (kz::TextGraphic* text = label.get()) text->text = prefix + (on ? "on" : "off");
}
