/*
 * Keeps a chosen index in step with its caption and, while open, with a list of rows built on
 * demand. Show creates a blocker and the list under the root canvas and keeps refs to both; set
 * changes the index, refreshes caption and row colours, then notifies; closeList tears both
 * objects down. Hide, disabling and destruction all end in closeList, so the popup does not
 * outlive its owner.
 */
#include "platform/ui/dropdown.h"

#include <string>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown_list.h"
#include "platform/ui/pointer_event.h"
#include "platform/ui/text.h"

namespace kz {

namespace {

constexpr int kUiLayer = 5;
// Space between a row's edge and its text, in canvas units.
constexpr float kItemInset = 10.0f;

// Callers override the zero sizeDelta where the rectangle should differ from the area its anchors
// span.
GameObject& makeRect(World& world, const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                     Vector2 pivot) {
    GameObject& go = world.createObject(name, &parent);
    go.layer = kUiLayer;
    auto* rt = go.addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = {};
    return go;
}

}  // namespace

void Dropdown::awake() {
    Selectable::awake();
    // With no options there is no valid index, so value_ is left alone and the caption is blank.
    if (!options.empty() && (value_ < 0 || value_ >= static_cast<int>(options.size()))) {
        Log::error("ui", "\"" + World::pathOf(gameObject()) + "\": Dropdown.value " + std::to_string(value_) +
                             " is not one of its " + std::to_string(options.size()) + " options; using 0");
        value_ = 0;
    }
    RefreshShownValue();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // Hide cannot be used here: it would deactivate the list while this object is itself being
    // hidden.
    closeList(false);
}

void Dropdown::onDestroy() {
    closeList(false);
}

void Dropdown::set(int index, bool notify) {
    if (options.empty()) return;
    // With three options, -1 becomes 0 and 7 becomes 2. The clamp needs a non-empty list, hence
    // the return above.
    const int v = Mathf::Clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    markChosenRow();
    // Comes last, so a handler sees the new caption and row colours. Setting the current index
    // again raises nothing.
    if (notify) onValueChanged.Invoke(value_);
}

// Repaints each row rather than tracking the previous choice. The index comes from DropdownItem,
// so children without one are skipped.
void Dropdown::markChosenRow() {
    GameObject* list = list_.get();
    if (!list) return;
    for (Transform* row : list->transform().children())
        if (auto* item = row->gameObject().getComponent<DropdownItem>())
            if (auto* background = row->gameObject().getComponent<Image>())
                background->color = item->index == value_ ? colors.selectedColor : rowColor();
}

Color Dropdown::rowColor() const {
    // The rows wear the drop-down's own colour, so its caption colour stays readable on them.
    const Image* face = gameObject().getComponent<Image>();
    return face ? face->color : Color::white();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset without raising onValueChanged, so that options added next start from the first.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    // value_ is unchanged, but a drop-down that was empty now has text to show for index 0.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Out of range includes an empty list; caption text and image are then blanked so that no
    // removed option stays visible. Either caption ref may be null.
    const bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (TextGraphic* caption = captionText.get())
        caption->text = valid ? options[value_].text : std::string();
    if (Image* image = captionImage.get()) image->sprite = valid ? options[value_].image : std::string();
}

void Dropdown::onPointerClick(PointerEvent& event) {
    if (event.button == PointerButton::Left) Show();
}

void Dropdown::onSubmit() {
    if (IsExpanded())
        Hide();
    else
        Show();
}

bool Dropdown::onMove(Vector2 direction) {
    // Returning false leaves the move unhandled, so sideways moves, and any move while closed, are
    // not consumed here.
    if (!IsExpanded() || direction.y == 0.0f) return false;
    // Up is positive y, while row indexes grow downwards, hence the -1.
    setValue(value_ + (direction.y > 0.0f ? -1 : 1));
    return true;
}

void Dropdown::Show() {
    // An open list is not built twice, and an empty one would leave a blocker with no rows to
    // choose from.
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || options.empty()) return;
    const Canvas* own = gameObject().getComponentInParent<Canvas>();
    if (!own) {
        Log::warning("ui",
                     "\"" + World::pathOf(gameObject()) + "\": a Dropdown outside a canvas cannot open");
        return;
    }
    World& world = gameObject().world();
    // The popup goes under the root canvas, not the nearest one, so a nested canvas does not hold
    // it. Sizes below therefore use the root's scale.
    Transform& canvas = own->rootCanvas()->gameObject().transform();
    const RectPlacement top = own->rootCanvas()->screenPlacement();
    const Rect mine = RectTransform::placementOf(gameObject()).screenRect();

    // Last under the canvas, so that both sit on top of everything in it.
    GameObject& blocker = makeRect(world, "Blocker", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f});
    blocker.addComponent<Image>()->color = Color::clear();
    blocker.addComponent<DropdownBlocker>()->dropdown = this;
    blocker_ = &blocker;

    // mine is in screen pixels and row heights are in canvas units: a drop-down 60 pixels tall at
    // scale 2 gives rows of 30.
    const float rowHeight = itemHeight > 0.0f ? itemHeight : mine.height / top.scale.y;
    const int rows = static_cast<int>(options.size());
    // Below the drop-down, or above it when the screen ends first.
    const bool below = mine.y - rowHeight * rows * top.scale.y >= 0.0f;
    GameObject& list =
        makeRect(world, "Dropdown List", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, below ? 1.0f : 0.0f});
    auto* listRect = list.getComponent<RectTransform>();
    listRect->sizeDelta = {mine.width / top.scale.x, rowHeight * rows};
    // The pivot chosen above makes this point the list's top edge when it hangs below, and its
    // bottom edge when it stands above.
    listRect->setPosition({mine.center().x, below ? mine.y : mine.y + mine.height});
    list.addComponent<Image>()->color = rowColor();
    list_ = &list;

    for (int i = 0; i < rows; ++i) {
        const std::string name = "Item " + std::to_string(i);
        GameObject& item = makeRect(world, name.c_str(), list.transform(), {0, 1}, {1, 1}, {0.5f, 1.0f});
        auto* itemRect = item.getComponent<RectTransform>();
        itemRect->sizeDelta = {0.0f, rowHeight};
        // Rows hang from the list's top edge, so with a height of 30 row 2 sits at -60.
        itemRect->anchoredPosition = {0.0f, -rowHeight * i};
        item.addComponent<Image>();
        auto* row = item.addComponent<DropdownItem>();
        row->dropdown = this;
        row->index = i;
        GameObject& label = makeRect(world, "Item Label", item.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f});
        // Inset from the row's edges, as the caption is.
        label.getComponent<RectTransform>()->sizeDelta = {-2.0f * kItemInset, 0.0f};
        auto* text = label.addComponent<Text>();
        text->text = options[static_cast<size_t>(i)].text;
        text->alignment = TextAnchor::MiddleLeft;
        // Keeps the label from taking the pointer in place of the row behind it.
        text->raycastTarget = false;
        if (const TextGraphic* caption = captionText.get()) {
            text->font = caption->font;
            text->fontSize = caption->fontSize;
            text->color = caption->color;
        }
    }
    // Needs list_ and the rows in place, and gives the row images their colours.
    markChosenRow();
}

void Dropdown::Hide() {
    closeList(true);
}

void Dropdown::closeList(bool hideNow) {
    // Resetting both refs makes repeated calls harmless: disabling after Hide finds nothing left
    // to destroy.
    for (Ref<GameObject>* part : {&list_, &blocker_}) {
        if (GameObject* go = part->get()) {
            // Hidden at once, so nothing reaches it for the rest of the frame;
            // not while the drop-down itself is being hidden with its canvas.
            if (hideNow) go->setActive(false);
            go->world().destroy(*go);
        }
        part->reset();
    }
}

}  // namespace kz
