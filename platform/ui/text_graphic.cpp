/*
 * Turns a label's source text into what is read on screen, keeping the plain pieces from
 * MarkupReader.
 */
#include "platform/ui/text_graphic.h"

#include "platform/ui/text_markup.h"

namespace kz {

std::string TextGraphic::displayedText() const {
    if (!richText) return text;
    std::string out;
    // The result cannot outgrow the source, since a tag adds at most one character.
    out.reserve(text.size());
    MarkupReader reader(text);
    for (MarkupPiece piece; reader.next(piece);) {
        if (piece.kind == MarkupPiece::Kind::Text)
            out += piece.text;
        else if (piece.is("br"))
            out += '\n';
    }
    return out;
}

}  // namespace kz
