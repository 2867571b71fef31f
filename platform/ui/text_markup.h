#pragma once

#include <string_view>

namespace kz {

// One piece of a label's text: a run of plain text, or a markup tag labels
// know (<b>, <color=#ff0000>, </size>, <br> ...). Views into the text read.
struct MarkupPiece {
    enum class Kind { Text, Tag };
    Kind kind = Kind::Text;
    std::string_view text;   // Text: the run; Tag: the whole tag, brackets and all
    std::string_view name;   // Tag: its name as written ("color")
    std::string_view value;  // Tag: what follows '=', quotes taken off; empty when none
    bool closing = false;    // Tag: </name>

    // Whether the tag's name is `name`, in any case.
    bool is(std::string_view name) const;
};

// Reads rich text piece by piece. A '<' that does not start a known tag
// ("a < b", "<unknown>") is plain text, so labels show it as written.
//   MarkupReader reader(label.text);
//   for (MarkupPiece p; reader.next(p);) ...
class MarkupReader {
public:
    explicit MarkupReader(std::string_view text) : text_(text) {}
    // False at the end.
    bool next(MarkupPiece& piece);

private:
    // Fills `piece` when a known tag starts at `at`.
    bool tagAt(size_t at, MarkupPiece& piece) const;

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace kz
