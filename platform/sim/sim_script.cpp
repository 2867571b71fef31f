/*
 * Turns the text of a simulation script into a list of commands with checked arguments, or a list
 * of errors carrying line and column. One table of verbs holds the names, argument kinds, ranges
 * and usage text; name lookup, argument matching, range checks and the suggestions in messages
 * read it. A line passes through a character check, tokenizing, verb lookup, argument matching,
 * the rule on `start` and the script clock, and becomes a command if it passes them all. A bad
 * line leaves errors and no command, and parsing goes on with the next one. The clock and the
 * `start` rule are state carried from line to line, so lines must be parsed in file order.
 */
#include "platform/sim/sim_script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "platform/core/closest_name.h"

namespace kz {

namespace {

// Stands for "no bound" in an argument spec: no finite number is below -kInf or above kInf, so
// checkRange lets it through.
constexpr double kInf = std::numeric_limits<double>::infinity();
// A double holds every 32-bit integer exactly, so comparing script values against these two limits
// loses nothing at the edges.
constexpr double kInt32Min = std::numeric_limits<int32_t>::min();
constexpr double kInt32Max = std::numeric_limits<int32_t>::max();
// Sums of waits such as 0.1 + 0.2 must not make `at 0.3` look like going back.
constexpr double kTimeEpsilon = 1e-6;
// Longest piece of user text quoted back in an error message.
constexpr size_t kMaxQuotedBytes = 40;
// A frame is at most as long as `--dt` allows (a window's may be 0); `frames` is capped like the script's
// time.
constexpr double kMinFrameSeconds = 0;
constexpr double kMaxFrameSeconds = 1.0;
constexpr double kMaxFrames = SimScript::kMaxSeconds * 60.0;
constexpr double kMaxScreenPixels = 16384;
// Applied to dx and dy separately. The table shares those two specs between `drag`, `move` and
// `mouse by`, so a change here reaches all three.
constexpr double kMaxDragPixels = 100000;
constexpr double kMaxAdvertSeconds = 600;

// Verb table rows are written with these helpers so that each reads as one line.
SimArgSpec arg(SimArgKind kind, std::string_view placeholder, double min = -kInf, double max = kInf) {
    // The specs keep views of their texts, not copies. The table passes string literals, which
    // outlive it; a temporary string here would leave a dangling view.
    return {kind, placeholder, false, min, max, {}};
}
// The same text serves as the placeholder in usage messages and as the set of accepted words,
// split at '|', so the two cannot drift apart.
SimArgSpec choice(std::string_view choices) {
    return {SimArgKind::Word, choices, false, -kInf, kInf, choices};
}
// Works on its own copy, so a spec can be required in one row and optional in another, as
// frameTime is for `frame` and `start`.
SimArgSpec optional(SimArgSpec spec) {
    spec.optional = true;
    return spec;
}
SimArgSpec path() {
    return arg(SimArgKind::Path, "\"Path\"");
}
SimArgSpec key() {
    return arg(SimArgKind::Key, "\"key\"");
}
SimArgSpec text() {
    return arg(SimArgKind::String, "\"text\"");
}
SimArgSpec boolean() {
    return arg(SimArgKind::Bool, "true|false");
}
SimArgSpec finger() {
    // Finger numbers start at 0, so a negative one is a range error in every row that uses this.
    return arg(SimArgKind::Int, "finger", 0, kInt32Max);
}
// Without one, `expect field` compares for equality.
SimArgSpec comparison() {
    // The operators are given both as placeholder and as choices. The value that follows the
    // comparison must then be a number, a rule that matchArgs enforces.
    constexpr std::string_view kOperators = "<|<=|>|>=";
    return optional({SimArgKind::Comparison, kOperators, false, -kInf, kInf, kOperators});
}

// Conditions of `waitUntil` are the expectations, named without this word.
constexpr std::string_view kExpect = "expect";

// A row gives the name, the argument specs in script order and whether the verb runs frames. Names
// have one or two words, because resolveVerb looks no further than the second word of a line.
const std::vector<SimVerbSpec>& verbTable() {
    // Built once, on the first call, and not changed afterwards, so pointers to rows such as those
    // findVerb returns stay valid while the program runs.
    static const std::vector<SimVerbSpec> table = [] {
        using K = SimArgKind;
        // Rows that end with this flag count as running frames, and checkStart refuses a `start`
        // that comes after one of them. Rows without it may stand before `start`.
        constexpr bool kFrames = true;
        const SimArgSpec seconds = arg(K::Number, "seconds", 0, SimScript::kMaxSeconds);
        // A frame's length, as `--dt` takes it.
        const SimArgSpec frameTime = arg(K::Number, "seconds", kMinFrameSeconds, kMaxFrameSeconds);
        const SimArgSpec x = arg(K::Number, "x"), y = arg(K::Number, "y");
        // A drag runs a frame for every 10 pixels, so its length is bounded like the script's time.
        const SimArgSpec dx = arg(K::Number, "dx", -kMaxDragPixels, kMaxDragPixels);
        const SimArgSpec dy = arg(K::Number, "dy", -kMaxDragPixels, kMaxDragPixels);
        // Counts and stored ints are 32-bit in the engine, so larger values are errors here.
        return std::vector<SimVerbSpec>{
            // Timing
            {"wait", {seconds}, kFrames},
            {"at", {seconds}, kFrames},
            {"frames", {arg(K::Int, "count", 0, kMaxFrames)}, kFrames},
            {"waitUntil", {seconds, arg(K::Condition, "condition")}, kFrames},
            {"start", {optional(frameTime)}, kFrames},
            {"frame", {frameTime}, kFrames},
            // Actions
            {"call", {path(), arg(K::Operation, "Type.operation"), optional(arg(K::OpValue, "value"))}},
            {"call static", {arg(K::Operation, "Type.operation"), optional(arg(K::OpValue, "value"))}},
            {"set field", {path(), arg(K::Operation, "Type.field"), arg(K::FieldValue, "value")}},
            {"set int", {key(), arg(K::Int, "value", kInt32Min, kInt32Max)}},
            {"set float", {key(), arg(K::Number, "value")}},
            {"set string", {key(), text()}},
            {"delete key", {key()}},
            {"delete all", {}},
            {"load", {arg(K::Scene, "scene", 0, kInt32Max)}},
            {"timescale", {arg(K::Number, "scale", 0)}},
            {"seed", {arg(K::Int, "seed", 0)}},
            {"screen",
             {arg(K::Int, "width", 1, kMaxScreenPixels), arg(K::Int, "height", 1, kMaxScreenPixels)}},
            {"log", {text()}},
            {"animation event", {path(), arg(K::String, "\"function\""), optional(arg(K::Literal, "value"))}},
            // Touch, pointer and keys
            {"tap", {path()}, kFrames},
            {"tap at", {x, y}, kFrames},
            {"press", {path(), optional(finger())}, kFrames},
            {"press at", {x, y, optional(finger())}, kFrames},
            {"move", {dx, dy, optional(finger())}, kFrames},
            {"release", {optional(finger())}, kFrames},
            {"drag", {path(), dx, dy, optional(finger())}, kFrames},
            {"hold move", {arg(K::Number, "x", -1, 1), arg(K::Number, "y", -1, 1)}, kFrames},
            {"hold look", {arg(K::Number, "x", -1, 1), arg(K::Number, "y", -1, 1)}, kFrames},
            {"key", {arg(K::Word, "Name"), choice("down|up")}, kFrames},
            {"aim", {path()}, kFrames},
            {"aim nearest", {arg(K::String, "\"tag\"")}, kFrames},
            {"walk to", {path(), arg(K::Number, "distance", 0), optional(arg(K::Number, "seconds", 0, SimScript::kMaxSeconds))}, kFrames},
            {"set toggle", {path(), boolean()}},
            {"set slider", {path(), arg(K::Number, "value")}},
            {"set dropdown", {path(), arg(K::Int, "index", 0, kInt32Max)}},
            // Input events, seen at the next frame
            {"touch down", {finger(), x, y}},
            {"touch move", {finger(), x, y}},
            {"touch up", {finger(), x, y}},
            {"touch cancel", {finger()}},
            {"keyboard down", {arg(K::Word, "Name")}},
            {"keyboard up", {arg(K::Word, "Name")}},
            {"mouse move", {x, y}},
            {"mouse by", {dx, dy}},
            {"mouse down", {choice("Left|Right|Middle")}},
            {"mouse up", {choice("Left|Right|Middle")}},
            {"mouse scroll", {x, y}},
            {"pad move", {arg(K::Number, "x", -1, 1), arg(K::Number, "y", -1, 1)}},
            {"pad look", {arg(K::Number, "x", -1, 1), arg(K::Number, "y", -1, 1)}},
            {"touchscreen", {boolean()}},
            // Adverts
            {"ads", {choice("rewarded|interstitial"), choice("loaded|unloaded")}},
            {"ads outcome", {choice("finished|skipped|failed")}},
            {"ads callback",
             {choice("loaded|failedToLoad|showFailed|shown|clicked|closed|finished|expired"),
              optional(boolean())}},
            {"ads seconds", {arg(K::Number, "seconds", 0, kMaxAdvertSeconds)}},
            {"ads click", {}},
            {"ads close", {}},
            // Expectations
            {"expect active", {path(), boolean()}},
            {"expect exists", {path(), boolean()}},
            {"expect key", {key(), arg(K::StoreValue, "value")}},
            {"expect nokey", {key()}},
            {"expect scene", {arg(K::Scene, "scene", 0, kInt32Max)}},
            {"expect log", {text()}},
            {"expect nolog", {text()}},
            {"expect field",
             {path(), arg(K::Operation, "Type.field"), comparison(), arg(K::FieldValue, "value")}},
            {"expect text", {path(), text()}},
            {"expect fill", {path(), comparison(), arg(K::Number, "amount", 0, 1)}},
            {"expect toggle", {path(), boolean()}},
            {"expect interactable", {path(), boolean()}},
            {"expect playing", {path(), boolean()}},
            {"expect played", {path(), arg(K::Int, "count", 0, kInt32Max)}},
            {"expect animator", {path(), text()}},
            {"expect parameter",
             {path(), arg(K::String, "\"parameter\""), comparison(), arg(K::Literal, "value")}},
            {"expect ads", {choice("rewarded|interstitial"), arg(K::Int, "count", 0, kInt32Max)}},
            {"expect volume", {comparison(), arg(K::Number, "volume", 0, 1)}},
            {"expect paused", {boolean()}},
            {"expect near", {arg(K::String, "\"tag\""), arg(K::Number, "distance", 0), boolean()}},
        };
    }();
    return table;
}

// Length of the UTF-8 sequence starting at i, or 0 if it is not valid UTF-8
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t utf8Length(std::string_view s, size_t i) {
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the
    // comparisons below.
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    // Lead bytes decide the length: C2 to DF start two bytes, E0 to EF three, F0 to F4 four. 80 to
    // BF are continuation bytes, C0 and C1 could only start overlong forms, and F5 up would pass
    // U+10FFFF, so these give 0.
    size_t len = c < 0xC2 ? 0 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : c < 0xF5 ? 4 : 0;
    // A sequence cut off by the end of the text is invalid; this also keeps the reads below in
    // bounds.
    if (len == 0 || i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    const auto next = static_cast<unsigned char>(s[i + 1]);
    // Four lead bytes narrow the range of the second byte. ED A0 80, for example, has the right
    // shape but would encode the surrogate U+D800, so ED must be followed by at most 9F.
    if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next > 0x9F) || (c == 0xF0 && next < 0x90) ||
        (c == 0xF4 && next > 0x8F)) {
        return 0;
    }
    return len;
}

// Continuation bytes have the top bits 10, that is 0x80 to 0xBF. A byte for which this is false
// starts a character.
bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
// Line ends need no mention here: parse() cuts them off, and checkCharacters rejects control
// characters other than tab before tokenizing.
bool isSpace(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// ASCII letters only, whatever the locale, so an accented letter makes a name invalid.
bool isIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentifier(std::string_view s) {
    // The empty check comes first because s[0] and begin() + 1 both need at least one character.
    if (s.empty() || !isIdentStart(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(), [](char c) { return isIdentStart(c) || isDigit(c); });
}

// "Type.member", the type maybe namespaced as "Trevik.Settings".
bool isOperation(std::string_view s) {
    // The last dot separates the member from the type; the loop below then checks each dotted part
    // of the type. "Trevik.Settings.open" gives the parts "Trevik" and "Settings" and the member
    // "open". A leading or doubled dot leaves an empty part, which isIdentifier refuses.
    const size_t dot = s.rfind('.');
    if (dot == std::string_view::npos || !isIdentifier(s.substr(dot + 1))) return false;
    for (size_t start = 0, end; start <= dot; start = end + 1) {
        end = s.find('.', start);
        if (!isIdentifier(s.substr(start, end - start))) return false;
    }
    return true;
}

// User text cut to a readable length, never inside a UTF-8 sequence.
std::string shorten(std::string_view s) {
    if (s.size() <= kMaxQuotedBytes) return std::string(s);
    // The limit counts bytes, and s[cut] is the first byte dropped. If it is a continuation byte,
    // the cut would split a character, so it moves back to where that character starts: 39 ASCII
    // letters followed by a two-byte letter are cut at 39, not 40.
    size_t cut = kMaxQuotedBytes;
    while (cut > 0 && isContinuation(s[cut])) --cut;
    return std::string(s.substr(0, cut)) + "...";
}

// "a, b or c"
std::string joinAlternatives(const std::vector<std::string_view>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        // The last separator is " or ", earlier ones are commas. A single item gets neither.
        if (i > 0) out += i + 1 == items.size() ? " or " : ", ";
        out += items[i];
    }
    return out;
}

std::vector<std::string_view> splitChoices(std::string_view choices) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // The comparison is <= so that the piece after the last '|' is added even when it is empty. An
    // empty input therefore gives one empty piece, not an empty list.
    while (start <= choices.size()) {
        const size_t end = std::min(choices.find('|', start), choices.size());
        out.push_back(choices.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The shortest digits that read back as the same double. 1e15 and above keep the exponent form,
// which also bounds the fixed form to 15 digits and a sign, well within the buffer.
std::string formatDouble(double v) {
    char buf[64];
    // Whole numbers in full: a range reads "to 100000", not "to 1e+05".
    const auto res = v == std::floor(v) && std::abs(v) < 1e15
                         ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                         : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// One word, string, number or list of a line. `raw` is a view into the script text, quotes and
// brackets included, and is valid only while that text lives; `value` owns its decoded content.
struct Token {
    SimValue value;  // Bare text is a Word until an argument slot says otherwise
    std::string_view raw;
    int column = 0;
    int endColumn = 0;  // Just past the token, where a missing argument would go
    // `true`, `false` and numbers are not bare, since readBare has already given them kinds of
    // their own. In `wait 5` the second token therefore cannot be mistaken for part of a verb's
    // name.
    bool bare() const { return value.kind == SimValueKind::Word; }
};

// Walks one line byte by byte while keeping the character column.
class Cursor {
public:
    // `start` skips a byte order mark without counting it, so the first visible character is still
    // column 1.
    Cursor(std::string_view line, size_t start) : line_(line), pos_(start) {}

    bool done() const { return pos_ >= line_.size(); }
    // Must not be called once done() is true, because nothing checks the index here.
    char peek() const { return line_[pos_]; }
    size_t pos() const { return pos_; }
    int column() const { return column_; }
    void advance() {
        ++pos_;
        // The column moves on only when the new position starts a character or is the end of the
        // line. For a two-byte letter followed by 'a', the first step stays at column 1 and the
        // second reaches column 2, where 'a' stands.
        if ((done() || !isContinuation(line_[pos_])) && column_ < std::numeric_limits<int>::max()) ++column_;
    }

private:
    std::string_view line_;
    size_t pos_;
    int column_ = 1;
};

// Appends to vectors owned by the caller, which must outlive the parser. The clock and the record
// of `start` live in the object, so one instance serves one script.
class ScriptParser {
public:
    ScriptParser(std::vector<SimCommand>& commands, std::vector<SimScriptError>& errors)
        : commands_(commands), errors_(errors) {}

    void parse(std::string_view text) {
        size_t start = 0;
        int lineNumber = 1;
        // Text ending in a newline yields one more, empty line, and empty text yields a single
        // one; both produce no tokens and so no command.
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            std::string_view line = text.substr(start, end - start);
            // Takes the '\r' of a Windows line end. One in the middle of a line stays and is
            // reported as a control character.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Editors on Windows may start the file with a byte order mark.
            const size_t skip = lineNumber == 1 && line.starts_with("\xEF\xBB\xBF") ? 3 : 0;
            parseLine(line, skip, lineNumber);
            if (end == text.size()) break;
            start = end + 1;
            // Stops counting at the largest int, since overflowing a signed int is undefined
            // behaviour.
            if (lineNumber < std::numeric_limits<int>::max()) ++lineNumber;
        }
    }

private:
    // Uses the current line_, so line_ must be set before anything can fail.
    void error(int column, std::string message) { errors_.push_back({line_, column, std::move(message)}); }

    // Runs the stages in order and stops at the first that fails, each stage relying on the ones
    // before it. Nothing is added to the commands until all have passed.
    void parseLine(std::string_view line, size_t skip, int lineNumber) {
        line_ = lineNumber;
        if (!checkCharacters(line, skip)) return;
        std::vector<Token> tokens;
        // Blank lines and lines with only a comment produce no tokens and are skipped without an
        // error.
        if (!tokenize(line, skip, tokens) || tokens.empty()) return;

        size_t nameWords = 0;
        const SimVerbSpec* verb = resolveVerb(tokens, nameWords);
        if (verb == nullptr) return;

        SimCommand command{std::string(verb->name), {}, line_, 0.0};
        // The arguments start at token nameWords, just after the one or two words of the name.
        if (!matchArgs(verb->args, tokens, nameWords, command.verb, verb->usage(), command.args)) return;
        // This has to follow matchArgs: advanceTime reads args[0] of `wait` and `at` without
        // checking that it is there.
        if (!checkStart(*verb, tokens[0].column) || !advanceTime(command, tokens.back().column)) return;
        // The time is taken after the clock has moved, so `wait 2` with the clock at 1 is stored
        // with time 3.
        command.time = time_;
        commands_.push_back(std::move(command));
    }

    // Rejects bytes that are not UTF-8 text; a script saved in another encoding
    // would otherwise reach the game as mangled names and labels.
    bool checkCharacters(std::string_view line, size_t skip) {
        // Covers the whole line, comments included. The later stages may then assume valid UTF-8,
        // as the escape message in readString does.
        Cursor cursor(line, skip);
        while (!cursor.done()) {
            const auto c = static_cast<unsigned char>(cursor.peek());
            if (c < 0x20 ? c != '\t' : c == 0x7F) {
                // The byte is at most 0x7F here, so "%04X" writes four digits and the terminator,
                // for example 0007.
                char code[8];
                std::snprintf(code, sizeof code, "%04X", c);
                error(cursor.column(), std::string("control character U+") + code +
                                           " is not allowed; inside strings write \\n or \\t");
                return false;
            }
            const size_t len = utf8Length(line, cursor.pos());
            if (len == 0) {
                error(cursor.column(), "invalid UTF-8; save the script as UTF-8");
                return false;
            }
            // Steps over the whole sequence, so utf8Length is next asked about a lead byte and not
            // the middle of a character.
            for (size_t k = 0; k < len; ++k) cursor.advance();
        }
        return true;
    }

    // Splits a line into tokens, stopping at the first error or at a comment. The cursor keeps
    // position and column together for the three readers, each of which leaves it just past what
    // it read.
    bool tokenize(std::string_view line, size_t skip, std::vector<Token>& tokens) {
        Cursor cursor(line, skip);
        while (!cursor.done()) {
            const char c = cursor.peek();
            if (isSpace(c)) {
                cursor.advance();
                continue;
            }
            // A '#' inside a string does not get here, because readString consumes the string
            // whole.
            if (c == '#') break;
            // Position and column are saved before reading, as the readers move the cursor.
            const size_t begin = cursor.pos();
            const int column = cursor.column();
            std::optional<SimValue> value = c == '"'   ? readString(line, cursor)
                                            : c == '[' ? readList(line, cursor)
                                                       : readBare(line, cursor, false);
            if (!value) return false;
            // Tokens must be separated. readBare stops at a space, a '#' or a quote, so after a
            // bare word only a quote can trigger this; that is why the third message speaks of
            // one.
            if (!cursor.done() && !isSpace(cursor.peek()) && cursor.peek() != '#') {
                error(cursor.column(), c == '"' ? "expected a space after the closing quote"
                                       : c == '['
                                           ? "expected a space after the closing ]"
                                           : "unexpected \" inside a word; put a space before the string");
                return false;
            }
            tokens.push_back(
                {std::move(*value), line.substr(begin, cursor.pos() - begin), column, cursor.column()});
        }
        return true;
    }

    // Expects the cursor on the opening quote. Returns the text with its escapes resolved, or
    // reports an error and returns nothing.
    std::optional<SimValue> readString(std::string_view line, Cursor& cursor) {
        const int openColumn = cursor.column();
        cursor.advance();
        std::string out;
        while (!cursor.done()) {
            const char c = cursor.peek();
            if (c == '"') {
                cursor.advance();
                return SimValue::ofString(std::move(out));
            }
            if (c != '\\') {
                // Copying byte by byte keeps longer characters intact, since neither a quote nor a
                // backslash can occur inside a UTF-8 sequence.
                out += c;
                cursor.advance();
                continue;
            }
            // Remembered so that an unknown escape is reported at its backslash, not at the letter
            // after it.
            const int escapeColumn = cursor.column();
            cursor.advance();
            // A backslash at the very end of the line leaves nothing to read and falls through to
            // the "unterminated" error.
            if (cursor.done()) break;
            const char e = cursor.peek();
            if (e == '"' || e == '\\') {
                out += e;
            } else if (e == 'n') {
                out += '\n';
            } else if (e == 't') {
                out += '\t';
            } else {
                // Takes the whole character after the backslash, so the message does not quote
                // half of a multi-byte one.
                const std::string_view shown = line.substr(cursor.pos(), utf8Length(line, cursor.pos()));
                error(escapeColumn,
                      "unknown escape \\" + std::string(shown) + " in string; use \\\", \\\\, \\n or \\t");
                return std::nullopt;
            }
            cursor.advance();
        }
        // Points at the opening quote, because the place where the closing one belongs is unknown.
        error(openColumn, "unterminated string: missing closing \"");
        return std::nullopt;
    }

    // `[1, 2.5, "a", true]`: scalars only, separated by commas.
    std::optional<SimValue> readList(std::string_view line, Cursor& cursor) {
        const int openColumn = cursor.column();
        cursor.advance();
        std::vector<SimValue> items;
        const auto skipSpaces = [&] {
            while (!cursor.done() && isSpace(cursor.peek())) cursor.advance();
        };
        skipSpaces();
        // `[]` is a valid, empty list. It is handled before the loop, where a ']' in place of a
        // value is an error.
        if (!cursor.done() && cursor.peek() == ']') return cursor.advance(), SimValue::ofList({});
        while (!cursor.done()) {
            const char c = cursor.peek();
            const int column = cursor.column();
            // A '#' between items starts a comment, which leaves the list without its closing
            // bracket.
            if (c == '#') break;
            // The loop comes here whenever a value is due, so `[1,,2]` and the trailing comma in
            // `[1, ]` are both errors.
            if (c == '[' || c == ',' || c == ']') {
                error(column, c == '[' ? "a list cannot hold another list" : "expected a value in the list");
                return std::nullopt;
            }
            std::optional<SimValue> item = c == '"' ? readString(line, cursor) : readBare(line, cursor, true);
            if (!item) return std::nullopt;
            // Bare words, `null` among them, are refused inside a list even though a field value
            // may be `null` on its own.
            if (item->kind == SimValueKind::Word) {
                error(column, "expected a number, true, false or a string in quotes in the list, got '" +
                                  shorten(item->asString()) + "'");
                return std::nullopt;
            }
            items.push_back(std::move(*item));
            skipSpaces();
            if (cursor.done()) break;
            if (cursor.peek() == ']') return cursor.advance(), SimValue::ofList(std::move(items));
            if (cursor.peek() != ',') {
                error(cursor.column(), "expected , or ] in the list");
                return std::nullopt;
            }
            cursor.advance();
            skipSpaces();
        }
        error(openColumn, "unterminated list: missing closing ]");
        return std::nullopt;
    }

    // Expects the cursor on a character that belongs to the word. Both callers have already
    // handled spaces, quotes and '#', and readList also commas and brackets, so the word is not
    // empty and word[0] exists. With inList set, a comma or ']' ends the word too.
    std::optional<SimValue> readBare(std::string_view line, Cursor& cursor, bool inList) {
        const size_t begin = cursor.pos();
        const int column = cursor.column();
        const auto ends = [&](char c) {
            return isSpace(c) || c == '#' || c == '"' || (inList && (c == ',' || c == ']'));
        };
        while (!cursor.done() && !ends(cursor.peek())) cursor.advance();
        const std::string_view word = line.substr(begin, cursor.pos() - begin);
        if (word == "true" || word == "false") return SimValue::ofBool(word == "true");
        // Looks like a number if it starts with a digit, or with a sign or point followed by a
        // digit, or as in "-.5". Such text must then parse completely, so "3x" is a bad number and
        // not a word, while "-" and ">=" stay words.
        const bool numeric = isDigit(word[0]) ||
                             (word.size() > 1 && (word[0] == '-' || word[0] == '+' || word[0] == '.') &&
                              (isDigit(word[1]) || (word[1] == '.' && word.size() > 2 && isDigit(word[2]))));
        if (!numeric) return SimValue::ofWord(std::string(word));
        return parseNumber(word, column);
    }

    // Ints are whole numbers written without a point or exponent; everything else is a float.
    std::optional<SimValue> parseNumber(std::string_view word, int column) {
        // from_chars takes no leading plus sign.
        const std::string_view digits = word[0] == '+' ? word.substr(1) : word;
        const char* first = digits.data();
        const char* last = first + digits.size();
        std::from_chars_result res{};
        SimValue value;
        // "5" becomes an Int, "5.0" and "5e0" become Floats. The difference matters later, as an
        // Int argument refuses a Float even when it is whole.
        if (digits.find_first_of(".eE") == std::string_view::npos) {
            int64_t v = 0;
            res = std::from_chars(first, last, v);
            value = SimValue::ofInt(v);
        } else {
            double v = 0;
            res = std::from_chars(first, last, v);
            value = SimValue::ofFloat(v);
        }
        // Leftover characters are tested first. from_chars moves past all the digits even when the
        // value does not fit, so an overlong number with a stray letter is called bad, and only a
        // well-formed one is called out of range.
        if (res.ptr != last || (res.ec != std::errc() && res.ec != std::errc::result_out_of_range)) {
            error(column, "bad number '" + shorten(word) + "'");
            return std::nullopt;
        }
        if (res.ec == std::errc::result_out_of_range) {
            error(column, "number '" + shorten(word) + "' is out of range");
            return std::nullopt;
        }
        return value;
    }

    // Finds the verb a line starts with and sets nameWords to the number of tokens its name takes.
    // On failure it reports one error, built from what the table can suggest, and returns null.
    const SimVerbSpec* resolveVerb(const std::vector<Token>& tokens, size_t& nameWords) {
        const Token& first = tokens[0];
        if (!first.bare()) {
            error(first.column, "expected a command, got " + describe(first));
            return nullptr;
        }
        const std::string& word = first.value.asString();
        const bool hasSecondWord = tokens.size() > 1 && tokens[1].bare();
        // Joined with one space, as in the table, so extra spaces or tabs between the two words do
        // not matter.
        const std::string twoWords = hasSecondWord ? word + " " + tokens[1].value.asString() : std::string();
        // Longest name first, so "delete all" wins over a one-word "delete".
        if (hasSecondWord) {
            if (const SimVerbSpec* verb = SimScript::findVerb(twoWords)) {
                nameWords = 2;
                return verb;
            }
        }
        if (const SimVerbSpec* verb = SimScript::findVerb(word)) {
            nameWords = 1;
            return verb;
        }
        // True for words such as `set` that only start longer names. Words that are also verbs by
        // themselves, such as `ads`, were already found above.
        const bool prefix = isPrefixWord(word);
        std::string message;
        if (prefix && !hasSecondWord) {
            message = "'" + word + "' needs a second word: " + secondWords(word);
        } else {
            // Two words are quoted when the first is a known start, so `expect fil` is shown
            // whole; for `wiat 1` just `wiat` is shown.
            message = "unknown command '" + shorten(prefix ? twoWords : word) + "'";
            if (const SimVerbSpec* near = suggest(word, twoWords)) {
                message += "; did you mean '" + std::string(near->name) + "'?";
            } else if (prefix) {
                message += "; '" + word + "' goes with " + secondWords(word);
            }
        }
        error(first.column, std::move(message));
        return nullptr;
    }

    // True for "expect" against "expect key".
    static bool isFirstWordOf(std::string_view word, std::string_view name) {
        // The size test comes first, to keep name[word.size()] in range. The space after the word
        // is what stops "frame" from counting as the first word of "frames".
        return name.size() > word.size() && name.starts_with(word) && name[word.size()] == ' ';
    }

    static bool isPrefixWord(std::string_view word) {
        return std::any_of(verbTable().begin(), verbTable().end(),
                           [&](const SimVerbSpec& v) { return isFirstWordOf(word, v.name); });
    }

    // "active, exists or key" for the verbs that start with word.
    static std::string secondWords(std::string_view word) {
        std::vector<std::string_view> seconds;
        for (const SimVerbSpec& v : verbTable()) {
            // Skips the word and the space after it, leaving only the second word.
            if (isFirstWordOf(word, v.name)) seconds.push_back(v.name.substr(word.size() + 1));
        }
        return joinAlternatives(seconds);
    }

    // The closest verb to a mistyped name: one-word verbs against the first word,
    // two-word verbs against the first two.
    static const SimVerbSpec* suggest(std::string_view word, std::string_view twoWords) {
        ClosestName nearOne(word);
        ClosestName nearTwo(twoWords);
        const SimVerbSpec* one = nullptr;
        const SimVerbSpec* two = nullptr;
        for (const SimVerbSpec& v : verbTable()) {
            if (v.name.find(' ') == std::string_view::npos) {
                if (nearOne.consider(v.name)) one = &v;
            } else if (nearTwo.consider(v.name)) {
                two = &v;
            }
        }
        if (one && two) return nearOne.distance() <= nearTwo.distance() ? one : two;
        return one ? one : two;
    }

    // The expectation whose second word is closest to a mistyped condition.
    static const SimVerbSpec* suggestCondition(std::string_view word) {
        ClosestName near(word);
        const SimVerbSpec* verb = nullptr;
        for (const SimVerbSpec& v : verbTable()) {
            if (isFirstWordOf(kExpect, v.name) && near.consider(v.name.substr(kExpect.size() + 1))) verb = &v;
        }
        return verb;
    }

    // Matches the words of a line from `first` on against a verb's arguments;
    // errors quote `name` and `usage`.
    bool matchArgs(const std::vector<SimArgSpec>& specs, const std::vector<Token>& tokens, size_t first,
                   const std::string& name, const std::string& usage, std::vector<SimValue>& out) {
        // Counts the tokens after the name. The checks below rely on this count, so that the loop
        // can take tokens without testing for the end.
        const size_t given = tokens.size() - first;
        std::vector<const SimArgSpec*> required;
        for (const SimArgSpec& a : specs) {
            if (!a.optional) required.push_back(&a);
        }
        // required[given] is the first required argument left without a token. For `set slider
        // "A"` one token is given and two are needed, so required[1], the value, is named, at the
        // column just past "A".
        if (given < required.size()) {
            error(tokens.back().endColumn, name + ": missing " + std::string(required[given]->placeholder) +
                                               " (usage: " + usage + ")");
            return false;
        }
        // A condition takes the rest of the line, however many words its expectation has.
        const bool open = !specs.empty() && specs.back().kind == SimArgKind::Condition;
        if (!open && given > specs.size()) {
            // Points at the first token that has no argument slot.
            error(tokens[first + specs.size()].column,
                  "too many arguments for '" + name + "' (usage: " + usage + ")");
            return false;
        }
        // Tokens beyond the required ones go to optional arguments from left to right. `expect
        // field "A" T.f > 3` has four tokens for three required arguments, so spare is 1 and the
        // comparison takes `>`; without `>` spare is 0 and the comparison is skipped. A skipped
        // argument leaves no gap in `out`, so readers must tell by count or kind.
        size_t spare = open ? 0 : given - required.size();
        size_t next = first;
        // A wrong argument does not end the loop, so one line can report several.
        bool ok = true;
        bool compared = false;
        for (const SimArgSpec& spec : specs) {
            if (spec.optional) {
                if (spare == 0) continue;
                --spare;
            }
            if (spec.kind == SimArgKind::Condition) {
                // matchCondition stands before `&& ok` so that errors in the condition are
                // reported even when an earlier argument was wrong.
                return matchCondition(specs, tokens, next, name, out) && ok;
            }
            const Token& token = tokens[next++];
            std::string why;
            std::optional<SimValue> value = matchArg(spec, token, why);
            // In `expect fill "A" 0.5 0.6` the extra token makes the comparison slot take 0.5.
            // Saying that a comparison was expected would mislead, so the last token is reported
            // as one too many.
            if (!value && spec.optional && !token.bare() && &spec != &specs.back()) {
                // A value where an optional word may stand: the line has a word too many.
                error(tokens.back().column, "too many arguments for '" + name + "' (usage: " + usage + ")");
                return false;
            }
            // After an operator only a number makes sense, even for arguments that also accept
            // strings or booleans without one: `> "x"` is refused.
            if (value && compared && !value->isNumber()) {
                why = "a comparison needs a number, got " + describe(token);
                value.reset();
            }
            // Holds for the next argument only, and is set just when the operator itself was
            // valid.
            compared = value.has_value() && spec.kind == SimArgKind::Comparison;
            if (!value) {
                error(token.column, name + ": " + why);
                ok = false;
                continue;
            }
            out.push_back(std::move(*value));
        }
        return ok;
    }

    // The condition of a `waitUntil` at tokens[at]: an expectation's name
    // without "expect", then that expectation's arguments.
    bool matchCondition(const std::vector<SimArgSpec>& specs, const std::vector<Token>& tokens, size_t at,
                        const std::string& name, std::vector<SimValue>& out) {
        // Collects the part of the usage before the condition, such as `waitUntil seconds`, which
        // the messages below complete.
        std::string usage = name;
        for (const SimArgSpec& a : specs) {
            if (a.kind != SimArgKind::Condition) usage += " " + std::string(a.placeholder);
        }
        const Token& token = tokens[at];
        if (!token.bare()) {
            error(token.column,
                  name + ": expected a condition (" + secondWords(kExpect) + "), got " + describe(token));
            return false;
        }
        const std::string& word = token.value.asString();
        if (word == kExpect) {
            error(token.column, name + ": leave out 'expect' and name the condition alone, as in " + usage +
                                    " active \"Path\" true");
            return false;
        }
        const std::string expectation = std::string(kExpect) + " " + word;
        const SimVerbSpec* verb = SimScript::findVerb(expectation);
        if (!verb) {
            std::string message = name + ": unknown condition '" + shorten(word) + "'";
            if (const SimVerbSpec* near = suggestCondition(word)) {
                message += "; did you mean '" + std::string(near->name.substr(kExpect.size() + 1)) + "'?";
            } else {
                message += "; conditions are " + secondWords(kExpect);
            }
            error(token.column, std::move(message));
            return false;
        }
        // The name is stored as a Word, with the expectation's own arguments after it.
        // SimCommand::condition() depends on this layout.
        out.push_back(SimValue::ofWord(word));
        // The expectation is matched like a line of its own. No expectation takes a condition, so
        // this nests one level deep. Cutting "expect" from its usage leaves text such as ` active
        // "Path" true|false`, which completes the message.
        return matchArgs(verb->args, tokens, at + 1, name + " " + word,
                         usage + verb->usage().substr(kExpect.size()), out);
    }

    // Checks one token against one slot. On failure it returns nothing and puts the reason in
    // `why`; the caller adds the name and column. Accepted values come back unchanged, except that
    // a Type.member word becomes an Operation.
    static std::optional<SimValue> matchArg(const SimArgSpec& spec, const Token& token, std::string& why) {
        const SimValue& v = token.value;
        const auto expected = [&](std::string_view what) {
            why = "expected " + std::string(what) + ", got " + describe(token);
            return std::nullopt;
        };
        switch (spec.kind) {
            case SimArgKind::Path:
                if (v.kind != SimValueKind::String) {
                    return expected("an object path in quotes, like \"UI/Menu/Play\"");
                }
                return checkPath(v, why);
            case SimArgKind::Key:
                if (v.kind != SimValueKind::String) return expected("a key name in quotes");
                if (v.asString().empty()) {
                    why = "the key name is empty";
                    return std::nullopt;
                }
                return v;
            case SimArgKind::String:
                if (v.kind != SimValueKind::String) return expected("a string in quotes");
                return v;
            case SimArgKind::Int:
                // Tests the kind, not the value, so `5.0` is refused where `5` is accepted.
                if (v.kind != SimValueKind::Int) return expected("a whole number");
                return checkRange(spec, token, why);
            case SimArgKind::Number:
                // Takes both Int and Float and keeps the kind as written, so readers should use
                // asNumber(): asInt() gives 0 for a Float.
                if (!v.isNumber()) return expected("a number");
                return checkRange(spec, token, why);
            case SimArgKind::Bool:
                if (v.kind != SimValueKind::Bool) return expected("true or false");
                return v;
            case SimArgKind::OpValue:
                if (v.kind == SimValueKind::List) {
                    // A pair of numbers is returned as it is, before the shared checks below. Any
                    // other list is an error here, and the remaining kinds fall through.
                    const auto& xy = v.asList();
                    if (xy.size() == 2 && xy[0].isNumber() && xy[1].isNumber()) return v;
                    return expected("[x, y], two numbers");
                }
                [[fallthrough]];
            case SimArgKind::Literal:
            case SimArgKind::FieldValue:
                // A list passes for a FieldValue only; a Literal has to be a single value.
                if (v.kind == SimValueKind::List && spec.kind == SimArgKind::Literal) {
                    return expected("a number, true, false or a string in quotes, not a list");
                }
                // A reference set to none, as scene files write it.
                if (spec.kind == SimArgKind::FieldValue && token.bare() && v.asString() == "null") return v;
                if (v.kind == SimValueKind::Word) {
                    // Called here just to fill `why`, which the next lines may extend before
                    // returning.
                    expected(spec.kind == SimArgKind::Literal ? "a number, true, false or a string in quotes"
                             : spec.kind == SimArgKind::OpValue
                                 ? "a number, true, false, a string in quotes or [x, y]"
                                 : "a number, true, false, null, a string in quotes or a list in brackets");
                    // `>0.3` or a comparison with its value left out.
                    if (v.asString().front() == '<' || v.asString().front() == '>') {
                        // Without a space, `>0.3` is a single word that begins with the operator,
                        // so the general message would not show what went wrong.
                        why += "; write a comparison and its value apart, as in > 0.3";
                    }
                    return std::nullopt;
                }
                return checkRange(spec, token, why);
            case SimArgKind::StoreValue:
                if (v.kind == SimValueKind::Word || v.kind == SimValueKind::Bool) {
                    return expected("an int, a float or a string in quotes");
                }
                return checkRange(spec, token, why);
            case SimArgKind::Scene:
                if (v.kind == SimValueKind::String) {
                    if (v.asString().empty()) {
                        why = "the scene name is empty";
                        return std::nullopt;
                    }
                    return v;
                }
                if (v.kind != SimValueKind::Int) return expected("a build index or a scene name in quotes");
                return checkRange(spec, token, why);
            case SimArgKind::Operation:
                if (!token.bare() || !isOperation(v.asString())) {
                    return expected("Type.member (two names joined by one dot)");
                }
                return SimValue::ofOperation(v.asString());
            case SimArgKind::Word:
                if (!token.bare() || !isIdentifier(v.asString())) return expected("a name");
                // A Word slot without choices takes any identifier, as for the names of keys.
                if (!spec.choices.empty() && !isChoice(spec, token)) {
                    return expected(joinAlternatives(splitChoices(spec.choices)));
                }
                return v;
            case SimArgKind::Comparison:
                if (!isChoice(spec, token)) return expected(joinAlternatives(splitChoices(spec.choices)));
                return v;
            case SimArgKind::Condition:
                // Taken whole by matchCondition.
                break;
        }
        return std::nullopt;
    }

    static bool isChoice(const SimArgSpec& spec, const Token& token) {
        const std::vector<std::string_view> choices = splitChoices(spec.choices);
        // Compares whole pieces, so ">" and ">=" are told apart, where a substring search would
        // accept parts of a choice.
        return token.bare() &&
               std::find(choices.begin(), choices.end(), token.value.asString()) != choices.end();
    }

    static std::optional<SimValue> checkPath(const SimValue& v, std::string& why) {
        const std::string& p = v.asString();
        if (p.empty()) {
            why = "the object path is empty";
            return std::nullopt;
        }
        // front() and back() need the empty check above. "/A", "A/" and "A//B" each contain an
        // empty name and are refused.
        if (p.front() == '/' || p.back() == '/' || p.find("//") != std::string::npos) {
            why = "the object path \"" + shorten(p) + "\" has an empty name between slashes";
            return std::nullopt;
        }
        return v;
    }

    static std::optional<SimValue> checkRange(const SimArgSpec& spec, const Token& token, std::string& why) {
        const SimValue& v = token.value;
        // Kinds without a range pass through, so matchArg can call this for slots that mix numbers
        // with strings or lists.
        if (!v.isNumber()) return v;
        const double x = v.asNumber();
        // Both ends are allowed: for -1 to 1, the values -1 and 1 pass.
        if (x < spec.min || x > spec.max) {
            // A 32-bit cap is not worth quoting to someone who wrote a negative count.
            const bool minOnly = spec.max == kInf || (x < spec.min && spec.max >= kInt32Max);
            // With a minimum of 0 and the 32-bit cap, -1 reads "expected a whole number >= 0, got
            // -1". For -1 to 1, the value 2 reads "expected a number from -1 to 1, got 2".
            const std::string range =
                minOnly ? " >= " + formatDouble(spec.min)
                        : " from " + formatDouble(spec.min) + " to " + formatDouble(spec.max);
            why = std::string("expected ") +
                  (spec.kind == SimArgKind::Number ? "a number" : "a whole number") + range + ", got " +
                  shorten(token.raw);
            return std::nullopt;
        }
        return v;
    }

    static std::string describe(const Token& token) {
        // The raw text of a string already starts with its own quote, so only other tokens get
        // quotes added.
        if (token.value.kind == SimValueKind::String) return shorten(token.raw);
        return "'" + shorten(token.raw) + "'";
    }

    // `start` runs the scene's first frame, so it comes once and before any other frame.
    bool checkStart(const SimVerbSpec& verb, int column) {
        if (verb.name != "start") {
            if (verb.runsFrames && framesLine_ == 0) framesLine_ = line_;
            return true;
        }
        if (startLine_ != 0) {
            error(column, "start: the scene has already started, at line " + std::to_string(startLine_));
            return false;
        }
        if (framesLine_ != 0) {
            error(column, "start must come before every line that runs frames; line " +
                              std::to_string(framesLine_) + " runs frames");
            return false;
        }
        startLine_ = line_;
        return true;
    }

    // Keeps the static clock: wait adds, at moves forward and never back.
    // column is that of the line's last token, the time argument of wait and at.
    bool advanceTime(const SimCommand& command, int column) {
        // `wait` and `at` alone move this clock. Frames run by other verbs are not counted in it,
        // so a command's time is what the script states, not what a run measures.
        if (command.verb == "wait") {
            time_ += command.args[0].asNumber();
            timeLine_ = line_;
        } else if (command.verb == "at") {
            const double target = command.args[0].asNumber();
            // Adding 0.1 and 0.2 gives 0.30000000000000004, so a following `at 0.3` lies a tiny
            // step back and is let through by the tolerance. An `at` of 0 or more can only fail
            // once the clock has moved, so timeLine_ is set by then.
            if (target < time_ - kTimeEpsilon) {
                error(column, "time goes backwards: at " + formatDouble(target) + " is before " +
                                  formatDouble(time_) + ", already reached at line " +
                                  std::to_string(timeLine_));
                return false;
            }
            // Within the tolerance the target may still be slightly smaller; taking the larger
            // value keeps stored times from decreasing.
            time_ = std::max(time_, target);
            timeLine_ = line_;
        }
        // The range in the table limits a single `wait`; this limits their sum.
        if (time_ > SimScript::kMaxSeconds) {
            error(column, "the script's clock passes " + formatDouble(SimScript::kMaxSeconds) +
                              " s here; no script runs longer than that");
            return false;
        }
        return true;
    }

    std::vector<SimCommand>& commands_;
    std::vector<SimScriptError>& errors_;
    // Number of the line being parsed, counted from 1. This lets 0 mean "not yet" in the three
    // fields below that hold line numbers.
    int line_ = 0;
    double time_ = 0.0;
    // Line that last set the clock, quoted when a later `at` goes back.
    int timeLine_ = 0;
    int startLine_ = 0;
    // First accepted line that ran frames without being `start`, quoted when `start` comes too
    // late.
    int framesLine_ = 0;
};

}  // namespace

// Gives 0 for every other kind, Floats included: there is no conversion, so check the kind first
// if 0 would be misleading.
int64_t SimValue::asInt() const {
    const auto* v = std::get_if<int64_t>(&value);
    return v ? *v : 0;
}

// Unlike asInt(), this accepts both number kinds. An Int beyond 2^53 may be rounded on the way to
// double.
double SimValue::asNumber() const {
    if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<double>(*i);
    const auto* d = std::get_if<double>(&value);
    return d ? *d : 0.0;
}

bool SimValue::asBool() const {
    const auto* v = std::get_if<bool>(&value);
    return v ? *v : false;
}

// String, Word and Operation share this storage, so check `kind` to tell them apart. Other kinds
// return a shared empty string; otherwise the reference points into this value and lives no longer
// than it.
const std::string& SimValue::asString() const {
    static const std::string kEmpty;
    const auto* v = std::get_if<std::string>(&value);
    return v ? *v : kEmpty;
}

const std::vector<SimValue>& SimValue::asList() const {
    static const std::vector<SimValue> kEmpty;
    const auto* v = std::get_if<std::vector<SimValue>>(&value);
    return v ? *v : kEmpty;
}

// "Trevik.Settings.open" has the type "Trevik.Settings" and the member "open", split at the last
// dot. The view points into this value's string and must not outlive it.
std::string_view SimValue::operationType() const {
    if (kind != SimValueKind::Operation) return {};
    const std::string& s = asString();
    return std::string_view(s).substr(0, s.rfind('.'));
}

std::string_view SimValue::operationMember() const {
    if (kind != SimValueKind::Operation) return {};
    const std::string& s = asString();
    const size_t dot = s.rfind('.');
    return dot == std::string::npos ? std::string_view() : std::string_view(s).substr(dot + 1);
}

std::string SimValue::toString() const {
    switch (kind) {
        case SimValueKind::Int:
            return std::to_string(asInt());
        case SimValueKind::Float: {
            std::string s = formatDouble(asNumber());
            // A whole Float gets ".0" so that it reads back as a Float and not an Int. The letters
            // in the search leave exponent forms as they are, and 'n' does the same for inf and
            // nan.
            if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
            return s;
        }
        case SimValueKind::Bool:
            return asBool() ? "true" : "false";
        case SimValueKind::String: {
            std::string s = "\"";
            for (char c : asString()) {
                // Undoes what readString did, with the same four escapes, so the result is a valid
                // string in a script.
                if (c == '"' || c == '\\') {
                    s += '\\';
                    s += c;
                } else if (c == '\n') {
                    s += "\\n";
                } else if (c == '\t') {
                    s += "\\t";
                } else {
                    s += c;
                }
            }
            return s + "\"";
        }
        case SimValueKind::Word:
        case SimValueKind::Operation:
            return asString();
        case SimValueKind::List: {
            std::string s = "[";
            // A length above 1 means that an item already follows the bracket, so a comma is due.
            for (const SimValue& item : asList()) s += (s.size() > 1 ? ", " : "") + item.toString();
            return s + "]";
        }
    }
    return {};
}

std::string SimCommand::toString() const {
    std::string s = verb;
    for (const SimValue& a : args) s += " " + a.toString();
    return s;
}

SimCommand SimCommand::condition() const {
    // Any other verb, or a `waitUntil` without its condition, gives an empty command.
    if (verb != "waitUntil" || args.size() < 2) return {};
    // The arguments are the seconds, the condition's name and then the expectation's own.
    // `waitUntil 5 active "A" true` becomes `expect active "A" true` with the same line and time,
    // ready to be evaluated like a written expectation.
    return {std::string(kExpect) + " " + args[1].asString(), {args.begin() + 2, args.end()}, line, time};
}

std::string SimVerbSpec::usage() const {
    std::string s(name);
    for (const SimArgSpec& a : args) {
        // Optional arguments stand in brackets, as in `walk to "Path" distance [seconds]`.
        s += a.optional ? " [" + std::string(a.placeholder) + "]" : " " + std::string(a.placeholder);
    }
    return s;
}

// Does not throw for a faulty script: commands and errors are filled side by side, so look at the
// errors before using the commands. The file name is kept for messages and is not opened here.
SimScript SimScript::parse(std::string_view text, std::string fileName) {
    SimScript script;
    script.fileName_ = std::move(fileName);
    ScriptParser(script.commands_, script.errors_).parse(text);
    return script;
}

SimScript SimScript::load(const std::filesystem::path& path) {
    SimScript script;
    script.fileName_ = path.string();
    const auto fail = [&](std::string message) {
        script.errors_.push_back({0, 0, std::move(message)});
        return script;
    };
    std::error_code ec;
    // The overload with an error code reports problems through `status` instead of throwing.
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return fail("cannot open the script: no such file");
    // Tested before opening, because some systems let a directory be opened and fail only when it
    // is read.
    if (std::filesystem::is_directory(status)) return fail("cannot open the script: it is a directory");
    // Cleared so that a value left by an earlier call is not taken for the reason. A stream need
    // not set errno, hence the fallback text below.
    errno = 0;
    // Binary mode hands over line ends as stored; parse() removes the '\r' itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::string reason = errno != 0 ? std::generic_category().message(errno) : "unknown reason";
        return fail("cannot open the script: " + reason);
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot read the script");
    return parse(text, script.fileName_);
}

bool SimScript::startsScene() const {
    // Looks at accepted commands only, so a `start` line that had an error does not count.
    return std::any_of(commands_.begin(), commands_.end(),
                       [](const SimCommand& c) { return c.verb == "start"; });
}

const std::vector<SimVerbSpec>& SimScript::verbs() {
    return verbTable();
}

// Exact, case-sensitive match on the full name, with one space in two-word names. Returns null if
// there is none; otherwise the pointer stays valid, as the table does not change.
const SimVerbSpec* SimScript::findVerb(std::string_view name) {
    for (const SimVerbSpec& v : verbTable()) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

std::string SimScript::formatErrors() const {
    std::string out;
    for (const SimScriptError& e : errors_) {
        out += fileName_ + ":";
        // Gives "name:3:7: message" for a script error and "name: message" for a failure to read.
        // Each error ends its own line, and without errors the result is empty.
        if (e.line > 0) out += std::to_string(e.line) + ":" + std::to_string(e.column) + ":";
        out += " " + e.message + "\n";
    }
    return out;
}

}  // namespace kz
