/*
 * Sets both objects from the current language on every update, so a switch shows without any
 * notification. With no Localization, obj2 is shown.
 */
#include "shell/sl_localze.h"

#include "platform/core/game_object.h"
#include "shell/localization.h"

void slLocalze::update() {
    const Localization* localization = Localization::Instance();
    const bool russian = localization && localization->Language() == GameLanguage::Russian;
    if (obj1) obj1->setActive(russian);
    if (obj2) obj2->setActive(!russian);
}
