/*
 * Passes the click on to the Localization instance and does nothing while there is none.
 */
#include "shell/russian_button.h"

#include "shell/localization.h"

void RussianButton::OnButtonClick() {
    if (Localization* localization = Localization::Instance()) localization->OnRussianButtonClick();
}
