/*
 * Switches the referenced object on when a collider accepted by the base trigger enters, and off
 * when it leaves; an unset reference is skipped.
 */
#include "village/lepka_trigger_button.h"

#include "shell/tags.h"

lepkaTriggerButton::lepkaTriggerButton() : TagTrigger(Tags::kPlayer1) {}

void lepkaTriggerButton::entered(kz::Collider&) {
    if (kz::GameObject* button = butt.get()) button->setActive(true);
}

void lepkaTriggerButton::left(kz::Collider&) {
    if (kz::GameObject* button = butt.get()) button->setActive(false);
}
