/*
 * Hands the click to the Localization instance; without one nothing happens.
 */
#include "shell/english_button.h"

#include "shell/localization.h"

void EnglishButton::OnButtonClick() {
    if (Localization* localization = Localization::Instance()) localization->OnEnglishButtonClick();
}
