#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kz {

// What a script value was written as. Word and Operation are bare names; the
// kind keeps `2` and `2.0` apart, because `expect key` compares by it. A List
// is written in brackets, `[0.5, 1, 0]`, and holds ints, floats, bools and strings.
enum class SimValueKind { Int, Float, Bool, String, Word, Operation, List };

// One argument of a script command.
struct SimValue {
    SimValueKind kind = SimValueKind::Int;
    std::variant<int64_t, double, bool, std::string, std::vector<SimValue>> value;

    static SimValue ofInt(int64_t v) { return {SimValueKind::Int, v}; }
    static SimValue ofFloat(double v) { return {SimValueKind::Float, v}; }
    static SimValue ofBool(bool v) { return {SimValueKind::Bool, v}; }
    static SimValue ofString(std::string v) { return {SimValueKind::String, std::move(v)}; }
    static SimValue ofWord(std::string v) { return {SimValueKind::Word, std::move(v)}; }
    // "Type.member", exactly one dot between two C identifiers.
    static SimValue ofOperation(std::string v) { return {SimValueKind::Operation, std::move(v)}; }
    static SimValue ofList(std::vector<SimValue> v) { return {SimValueKind::List, std::move(v)}; }

    bool isNumber() const { return kind == SimValueKind::Int || kind == SimValueKind::Float; }
    // Safe reads: a value of another kind gives 0, false or an empty string.
    int64_t asInt() const;
    // An Int or a Float as a double.
    double asNumber() const;
    bool asBool() const;
    // The text of a String, Word or Operation.
    const std::string& asString() const;
    // The elements of a List; empty for other kinds.
    const std::vector<SimValue>& asList() const;
    // "Type" and "member" of an Operation; empty for other kinds.
    std::string_view operationType() const;
    std::string_view operationMember() const;

    // As it would be written in a script: strings quoted and escaped, floats
    // always with a point or exponent so that they read back as floats.
    std::string toString() const;

    bool operator==(const SimValue&) const = default;
};

struct SimCommand {
    // The verb's full name: "wait", "expect active", "set int".
    std::string verb;
    // The arguments given, in order; optional ones may be absent.
    std::vector<SimValue> args;
    // 1-based line in the script file.
    int line = 0;
    // Seconds of simulated time once this command has run, known statically
    // from the `wait` and `at` lines up to and including it; `frames` and
    // `waitUntil` add none.
    double time = 0.0;

    // The command in canonical script form, e.g. `expect key "save" 3`.
    std::string toString() const;
    // For `waitUntil`: the expectation it waits for, as the `expect` command
    // of the same line (`waitUntil 5 key "save" 2` gives `expect key "save" 2`).
    SimCommand condition() const;
};

struct SimScriptError {
    // 1-based line and column (columns count characters, a tab counts one);
    // both 0 for errors about the file as a whole.
    int line = 0;
    int column = 0;
    std::string message;
};

// What a verb argument accepts.
enum class SimArgKind {
    Path,        // Object path in quotes, "UI/Menu/Play": no empty names between slashes
    Key,         // Store key name in quotes, not empty
    String,      // Any text in quotes, may be empty
    Int,         // Whole number
    Number,      // Int or float
    Bool,        // true or false
    Literal,     // Int, float, bool or string
    OpValue,     // A literal or [x, y]: what an operation takes
    FieldValue,  // A literal, a list or the word null: what a scene file may give a field
    StoreValue,  // Int, float or string: the types the store holds
    Scene,       // Build index or scene name in quotes
    Operation,   // Type.member
    Word,        // Bare identifier, optionally one of a fixed set of choices
    Comparison,  // One of the bare words in choices, such as < or >=
    Condition,   // An expectation without its "expect", then its arguments; last, takes the rest of the line
};

struct SimArgSpec {
    SimArgKind kind = SimArgKind::String;
    // How the argument appears in usage lines: "\"Path\"", "seconds", "down|up".
    std::string_view placeholder;
    // Optional arguments are filled in order, as many as the line has words
    // beyond the required ones, so one may stand before a required argument.
    bool optional = false;
    // Inclusive range of numeric values (for Scene, of build indices).
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    // For Word and Comparison: the accepted words, separated by '|'; a Word
    // with none accepts any name.
    std::string_view choices;
};

// One row of the verb table: adding a command to the language is adding a row.
struct SimVerbSpec {
    // One or two words, e.g. "tap" or "expect active".
    std::string_view name;
    std::vector<SimArgSpec> args;
    // The verb runs frames, so it may not come before `start`.
    bool runsFrames = false;

    // "call \"Path\" Type.operation [value]"
    std::string usage() const;
};

// A parsed sim script: a timed list of actions and expectations.
// Parsing never throws and collects every error of the file; a script with
// errors still lists the commands that parsed, but should not be run.
class SimScript {
public:
    // fileName is used only to prefix formatted errors.
    static SimScript parse(std::string_view text, std::string fileName);
    // A missing or unreadable file gives a script with one file-level error.
    static SimScript load(const std::filesystem::path& path);

    // Every verb the language knows, in documentation order.
    static const std::vector<SimVerbSpec>& verbs();
    // The verb of that exact name, or null.
    static const SimVerbSpec* findVerb(std::string_view name);

    // The longest a script may run, in simulated seconds: no script can keep a run going forever.
    static constexpr double kMaxSeconds = 24.0 * 3600.0;

    bool ok() const { return errors_.empty(); }
    // The script runs the scene's first frame itself, at its `start` line;
    // otherwise the runner runs it before the first line.
    bool startsScene() const;
    const std::string& fileName() const { return fileName_; }
    const std::vector<SimCommand>& commands() const { return commands_; }
    const std::vector<SimScriptError>& errors() const { return errors_; }
    // One "file:line:col: message" line per error ("file: message" for file-level ones).
    std::string formatErrors() const;

private:
    std::string fileName_;
    std::vector<SimCommand> commands_;
    std::vector<SimScriptError> errors_;
};

}  // namespace kz
