#include "shell/panel_helpers.h"

#include <string>

void setShown(const kz::Ref<kz::GameObject>& object, bool shown) {
    if (kz::GameObject* go = object.get()) go->setActive(shown);
}

void showNumber(const kz::Ref<kz::TextGraphic>& label, int value) {
    if (kz::TextGraphic* text = label.get()) text->text = std::to_string(value);
}

void drawHearts(const std::vector<kz::Ref<kz::GameObject>>& hearts, int lives) {
    for (size_t i = 0; i < hearts.size(); ++i) setShown(hearts[i], static_cast<int>(i) < lives);
}
