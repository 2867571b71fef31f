/*
 * Redraws the tray from scratch on each call: every place is hidden, then the first pies are
 * shown, with sausages if the Lepka table's current filling calls for them.
 */
#include "village/tray_connect.h"

#include <algorithm>
#include <string>

#include "village/lepka.h"

namespace {

void show(const std::vector<kz::Ref<kz::GameObject>>& models, size_t place, bool shown) {
    if (place < models.size())
        if (kz::GameObject* model = models[place].get()) model->setActive(shown);
}

}  // namespace

void trayConnect::awake() {
    instance = this;
}

void trayConnect::connectPirog(int index) {
    const size_t places = pirozhki.size();
    // Runs over the longer list, so a sausage without a matching pie is hidden too; show() skips
    // places that a list lacks.
    for (size_t i = 0; i < std::max(places, sosiski.size()); ++i) {
        show(pirozhki, i, false);
        show(sosiski, i, false);
    }
    // Five pies on a tray of three places show three and warn; -1 shows none.
    const size_t pies = static_cast<size_t>(std::max(index, 0));
    if (pies > places)
        warned_.warn(*this, 0, "the tray has " + std::to_string(places) + " places for " + std::to_string(pies) +
                                   " pies; the rest are not shown");
    bool sausages = false;
    if (Lepka* table = Lepka::instance.get())
        sausages = table->fillIndex == Lepka::kSausageFilling;
    else if (pies > 0)
        warned_.warn(*this, 1, "there is no Lepka table to say the filling; the pies show without sausages");
    for (size_t i = 0; i < std::min(pies, places); ++i) {
        show(pirozhki, i, true);
        if (sausages) show(sosiski, i, true);
    }
}
