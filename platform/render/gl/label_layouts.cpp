/*
 * Keeps one laid-out text per label, keyed by the label's address. get() gathers what the layout
 * depends on, compares it and the text with what the entry was last built from, and parses and
 * lays out again only on a difference. It also marks the entry as used; endFrame() drops the
 * unmarked entries and clears the marks, so it belongs after the frame's last get().
 */
#include "platform/render/gl/label_layouts.h"

#include <algorithm>

#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"

namespace kz {

namespace {
// The smallest size a best-fit label shrinks to, in canvas units.
constexpr float kBestFitMinimum = 10.0f;
}  // namespace

LabelLayouts::Params LabelLayouts::paramsOf(const TextGraphic& label, Vector2 box, float pixelsPerUnit) {
    Params p;
    p.richText = label.richText;
    p.fontSize = label.fontSize;
    p.fontStyle = label.fontStyle;
    p.alignment = label.alignment;
    p.width = box.x, p.height = box.y, p.pixelsPerUnit = pixelsPerUnit;
    if (const auto* text = dynamic_cast<const Text*>(&label)) {
        p.lineSpacing = text->lineSpacing;
        p.fit = text->resizeTextForBestFit;
        // Never above the label's own size, which is the maximum: size 24 fits between 10 and 24,
        // size 8 stays at 8.
        p.minSize = std::min(label.fontSize, kBestFitMinimum);
        p.maxSize = label.fontSize;
    } else if (const auto* rich = dynamic_cast<const RichText*>(&label)) {
        p.wrap = rich->enableWordWrapping;
        p.fit = rich->enableAutoSizing;
        p.minSize = rich->fontSizeMin;
        p.maxSize = std::max(rich->fontSizeMin, rich->fontSizeMax);
    }
    return p;
}

const LabelLayouts::Laid& LabelLayouts::get(const TextGraphic& label, Vector2 box, float pixelsPerUnit,
                                            const GlyphMetrics& font) {
    const Params params = paramsOf(label, box, pixelsPerUnit);
    Entry& e = entries_[&label];
    e.used = true;
    // A new entry can equal the defaults by chance, so laidOut tells whether it holds a layout at
    // all.
    if (e.laidOut && e.params == params && e.text == label.text) return e.laid;
    e.text = label.text;
    e.params = params;
    e.laidOut = true;
    TextStyle base;
    if (label.fontStyle == FontStyle::Bold || label.fontStyle == FontStyle::BoldAndItalic) base.face = FontFace::Bold;
    base.italic = label.fontStyle == FontStyle::Italic || label.fontStyle == FontStyle::BoldAndItalic;
    StyledText::parse(label.text, label.richText, base, label.fontSize, e.laid.styled);
    const TextBox textBox{box.x, box.y, label.alignment, params.wrap, params.lineSpacing};
    if (params.fit)
        e.laid.layout.layOutToFit(e.laid.styled, font, params.minSize * pixelsPerUnit, params.maxSize * pixelsPerUnit,
                                  pixelsPerUnit, textBox);
    else
        e.laid.layout.layOut(e.laid.styled, font, label.fontSize * pixelsPerUnit, textBox);
    return e.laid;
}

void LabelLayouts::endFrame() {
    // Erasing must come before the marks are cleared, or every entry would go.
    std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
    for (auto& [label, e] : entries_) e.used = false;
}

}  // namespace kz
