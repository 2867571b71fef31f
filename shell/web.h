#pragma once

#include "platform/assets/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text_graphic.h"

// The links page: buttons that open the studio's pages in the browser, the current quest number, and a
// review prompt once the page's counter has reached 2.
class web : public kz::Behaviour {
public:
    static constexpr int kReviewAt = 2;

    int index = 0;                      // the review counter
    kz::Ref<kz::GameObject> otzv;       // scene-set: the review prompt
    kz::Ref<kz::TextGraphic> text_rec;  // scene-set: the current quest

    void start() override;
    void indexplus();

    // One per link button; the addresses are settings of the build.
    void openChannel();
    void openCommunity();
    void openStorePage();
    void openMoreGames();
};
KZ_FIELDS(web, index, otzv, text_rec)
KZ_OPS(web, indexplus, openChannel, openCommunity, openStorePage, openMoreGames)
