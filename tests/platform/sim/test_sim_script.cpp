/*
 * Pins down how sim script text becomes commands or errors: verb, typed arguments, source line and
 * static time on success, and line, column and message on failure. Two tables of one-line scripts
 * drive parameterised tests, so a new grammar rule can often be covered by adding a row. Later
 * tests handle what takes several lines, such as the running clock, the place of start and errors
 * gathered across a script. The loading tests write real files into a folder of their own. The
 * rest check the value type, the condition of a wait and the verb table, and one reads the guide
 * by a relative path, so the working directory matters.
 */
#include "platform/sim/sim_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace kz {

// GoogleTest finds this through argument-dependent lookup, so it has to sit in the namespace of
// SimValue itself and not in the unnamed one below. With it, a failed comparison of argument lists
// prints script text instead of raw bytes.
void PrintTo(const SimValue& v, std::ostream* os) {
    *os << v.toString();
}

namespace {

using V = SimValue;

// The name given here is what formatErrors puts in front of its messages. Tests that compare that
// prefix call SimScript::parse or SimScript::load themselves with a name of their own.
SimScript parse(std::string_view text) {
    return SimScript::parse(text, "test.sim");
}

// ---------------------------------------------------------------------------
// Valid lines: verb, arguments and static time of a one-line script.

struct ValidCase {
    std::string line;
    // Two-word verbs are held as one string with a single space, as in "set int", and the second
    // word does not appear again in args. For waitUntil it is the other way round: the condition
    // name is the second argument, as a word.
    std::string verb;
    // Kinds count as well as values: "T.op 2" must give ofInt(2) and "T.op 2.0" must give
    // ofFloat(2.0), and the two do not compare equal.
    std::vector<SimValue> args;
    // Expected clock after the command has taken effect, so "wait 1.5" stands at 1.5 and not at 0.
    // A row that leaves it out still checks something: that its verb adds no static time, as with
    // "frames 10".
    double time = 0.0;
};

// Shows the script line as the parameter in test listings and failures. It shares the unnamed
// namespace with ValidCase, which is where GoogleTest's lookup searches for it.
void PrintTo(const ValidCase& c, std::ostream* os) {
    *os << c.line;
}

// Carries no state; it ties the table of valid lines to the two tests below, so each row runs once
// through both of them.
class ValidLine : public testing::TestWithParam<ValidCase> {};

// A valid line must give exactly one command and no errors. The checks on success and on the count
// are ASSERTs because indexing an empty command list afterwards would be undefined behaviour.
TEST_P(ValidLine, ParsesToVerbArgsAndTime) {
    const ValidCase& c = GetParam();
    const SimScript script = parse(c.line);
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    ASSERT_EQ(script.commands().size(), 1u);
    // Refers into script, which is therefore kept in a named variable and not used as a temporary.
    const SimCommand& cmd = script.commands()[0];
    EXPECT_EQ(cmd.verb, c.verb);
    // Compares length, order, kind and value in one go, lists included, through the equality of
    // SimValue.
    EXPECT_EQ(cmd.args, c.args);
    EXPECT_EQ(cmd.line, 1);
    EXPECT_DOUBLE_EQ(cmd.time, c.time);
}

// The canonical form reads back as the same command, kinds included.
TEST_P(ValidLine, CanonicalFormReadsBack) {
    // Success is not asserted here, since the test above does that for the same row; the count
    // check is enough to make the indexing valid.
    const SimScript script = parse(GetParam().line);
    ASSERT_EQ(script.commands().size(), 1u);
    const SimCommand& cmd = script.commands()[0];
    // The text passed in is a temporary that is gone after this statement, while the result is
    // read further down. The test thus relies on a parsed script keeping no view into its source
    // text.
    const SimScript again = parse(cmd.toString());
    // The message includes the canonical text, because the row's own line does not show what was
    // parsed the second time.
    ASSERT_TRUE(again.ok()) << cmd.toString() << "\n" << again.formatErrors();
    ASSERT_EQ(again.commands().size(), 1u);
    EXPECT_EQ(again.commands()[0].verb, cmd.verb);
    // Equality covers kinds, so a float written without its decimal point would fail here: 2.0
    // printed as "2" would read back as an int.
    EXPECT_EQ(again.commands()[0].args, cmd.args);
}

// Rows show how spelling picks the kind: "2" and "+7" are ints, ".5", "2e-3" and "2.0" are floats,
// quoted text is a string, a dotted name is an operation, and bare names, comparison signs and
// null are words. A number keeps the kind it was written with even where the verb wants a float,
// so "set float" with 1 holds an int. The layout rows cover tabs, a comment that touches the
// previous token, a carriage return at the end and a leading byte order mark, none of which may
// leave a trace in the command.
INSTANTIATE_TEST_SUITE_P(
    Lines, ValidLine,
    testing::Values(
        // Timing
        ValidCase{"wait 1.5", "wait", {V::ofFloat(1.5)}, 1.5},
        ValidCase{"wait 2", "wait", {V::ofInt(2)}, 2.0}, ValidCase{"wait 0", "wait", {V::ofInt(0)}, 0.0},
        ValidCase{"wait 2e-3", "wait", {V::ofFloat(0.002)}, 0.002},
        ValidCase{"wait .5", "wait", {V::ofFloat(0.5)}, 0.5}, ValidCase{"at 3", "at", {V::ofInt(3)}, 3.0},
        ValidCase{"frames 10", "frames", {V::ofInt(10)}, 0.0},
        ValidCase{"frames 0", "frames", {V::ofInt(0)}, 0.0},
        // Waiting for a condition: any expectation, named without "expect"
        ValidCase{"waitUntil 5 active \"A/B\" true",
                  "waitUntil",
                  {V::ofInt(5), V::ofWord("active"), V::ofString("A/B"), V::ofBool(true)}},
        ValidCase{"waitUntil 0.5 field \"Bar/Marker\" Mover.x > 0.3",
                  "waitUntil",
                  {V::ofFloat(0.5), V::ofWord("field"), V::ofString("Bar/Marker"), V::ofOperation("Mover.x"),
                   V::ofWord(">"), V::ofFloat(0.3)}},
        ValidCase{"waitUntil 2 field \"Q\" T.state \"run\"",
                  "waitUntil",
                  {V::ofInt(2), V::ofWord("field"), V::ofString("Q"), V::ofOperation("T.state"),
                   V::ofString("run")}},
        ValidCase{"waitUntil 10 text \"UI/Label\" \"Go\"",
                  "waitUntil",
                  {V::ofInt(10), V::ofWord("text"), V::ofString("UI/Label"), V::ofString("Go")}},
        ValidCase{"waitUntil 1 key \"save\" 2.0",
                  "waitUntil",
                  {V::ofInt(1), V::ofWord("key"), V::ofString("save"), V::ofFloat(2.0)}},
        ValidCase{
            "waitUntil 1 nokey \"k\"", "waitUntil", {V::ofInt(1), V::ofWord("nokey"), V::ofString("k")}},
        ValidCase{"waitUntil 3 scene \"Village\"",
                  "waitUntil",
                  {V::ofInt(3), V::ofWord("scene"), V::ofString("Village")}},
        ValidCase{"waitUntil 3 scene 2", "waitUntil", {V::ofInt(3), V::ofWord("scene"), V::ofInt(2)}},
        ValidCase{"waitUntil 0 ads interstitial 1",
                  "waitUntil",
                  {V::ofInt(0), V::ofWord("ads"), V::ofWord("interstitial"), V::ofInt(1)}},
        // Actions
        ValidCase{"call \"UI/Menu/Play\" HPmenuManag.startGame",
                  "call",
                  {V::ofString("UI/Menu/Play"), V::ofOperation("HPmenuManag.startGame")}},
        ValidCase{"call \"A\" T.op 2", "call", {V::ofString("A"), V::ofOperation("T.op"), V::ofInt(2)}},
        ValidCase{"call \"A\" T.op 2.0", "call", {V::ofString("A"), V::ofOperation("T.op"), V::ofFloat(2.0)}},
        ValidCase{
            "call \"A\" T.op true", "call", {V::ofString("A"), V::ofOperation("T.op"), V::ofBool(true)}},
        ValidCase{"call \"A\" T.op [0.5, -1]",
                  "call",
                  {V::ofString("A"), V::ofOperation("T.op"), V::ofList({V::ofFloat(0.5), V::ofInt(-1)})}},
        ValidCase{"call \"A\" Trevik.Settings.op",
                  "call",
                  {V::ofString("A"), V::ofOperation("Trevik.Settings.op")}},
        ValidCase{"call \"A b\" _T1.op_2 \"x\"",
                  "call",
                  {V::ofString("A b"), V::ofOperation("_T1.op_2"), V::ofString("x")}},
        ValidCase{"set int \"save\" -3", "set int", {V::ofString("save"), V::ofInt(-3)}},
        ValidCase{"set int \"k\" +7", "set int", {V::ofString("k"), V::ofInt(7)}},
        ValidCase{"set int \"k\" -2147483648", "set int", {V::ofString("k"), V::ofInt(-2147483648LL)}},
        ValidCase{"set float \"vol\" -0.25", "set float", {V::ofString("vol"), V::ofFloat(-0.25)}},
        ValidCase{"set float \"vol\" 1", "set float", {V::ofString("vol"), V::ofInt(1)}},
        ValidCase{"set string \"lang\" \"ru\"", "set string", {V::ofString("lang"), V::ofString("ru")}},
        ValidCase{"set string \"lang\" \"\"", "set string", {V::ofString("lang"), V::ofString("")}},
        ValidCase{"delete key \"save\"", "delete key", {V::ofString("save")}},
        ValidCase{"delete all", "delete all", {}}, ValidCase{"load 2", "load", {V::ofInt(2)}},
        ValidCase{"load \"Village\"", "load", {V::ofString("Village")}},
        ValidCase{"timescale 0", "timescale", {V::ofInt(0)}},
        ValidCase{"timescale 0.5", "timescale", {V::ofFloat(0.5)}},
        ValidCase{"log \"hello # not a comment\"", "log", {V::ofString("hello # not a comment")}},
        // Touch, pointer and keys
        ValidCase{"tap \"UI/Play\"", "tap", {V::ofString("UI/Play")}},
        ValidCase{"press \"UI/Jump\"", "press", {V::ofString("UI/Jump")}},
        ValidCase{"press \"UI/Jump\" 1", "press", {V::ofString("UI/Jump"), V::ofInt(1)}},
        ValidCase{"release", "release", {}}, ValidCase{"release 1", "release", {V::ofInt(1)}},
        ValidCase{
            "drag \"UI/Look\" 10 -5.5", "drag", {V::ofString("UI/Look"), V::ofInt(10), V::ofFloat(-5.5)}},
        ValidCase{"hold move 0 1", "hold move", {V::ofInt(0), V::ofInt(1)}},
        ValidCase{"hold move -0.5 1.0", "hold move", {V::ofFloat(-0.5), V::ofFloat(1.0)}},
        ValidCase{"key Space down", "key", {V::ofWord("Space"), V::ofWord("down")}},
        ValidCase{"key W up", "key", {V::ofWord("W"), V::ofWord("up")}},
        // Expectations
        ValidCase{"expect active \"A/B\" true", "expect active", {V::ofString("A/B"), V::ofBool(true)}},
        ValidCase{"expect exists \"A\" false", "expect exists", {V::ofString("A"), V::ofBool(false)}},
        ValidCase{"expect key \"k\" 2", "expect key", {V::ofString("k"), V::ofInt(2)}},
        ValidCase{"expect key \"k\" 2.0", "expect key", {V::ofString("k"), V::ofFloat(2.0)}},
        ValidCase{"expect key \"k\" \"x\"", "expect key", {V::ofString("k"), V::ofString("x")}},
        ValidCase{"expect nokey \"k\"", "expect nokey", {V::ofString("k")}},
        ValidCase{"expect scene 2", "expect scene", {V::ofInt(2)}},
        ValidCase{"expect scene \"Menu\"", "expect scene", {V::ofString("Menu")}},
        ValidCase{"expect log \"Video loaded\"", "expect log", {V::ofString("Video loaded")}},
        ValidCase{"expect nolog \"error\"", "expect nolog", {V::ofString("error")}},
        ValidCase{"expect field \"Quest\" QuestManagerSq.HP 3",
                  "expect field",
                  {V::ofString("Quest"), V::ofOperation("QuestManagerSq.HP"), V::ofInt(3)}},
        ValidCase{"expect field \"Q\" T.f >= -2",
                  "expect field",
                  {V::ofString("Q"), V::ofOperation("T.f"), V::ofWord(">="), V::ofInt(-2)}},
        ValidCase{"expect field \"Q\" T.f < 1e-3",
                  "expect field",
                  {V::ofString("Q"), V::ofOperation("T.f"), V::ofWord("<"), V::ofFloat(0.001)}},
        ValidCase{"expect field \"Q\" T.f <= 0",
                  "expect field",
                  {V::ofString("Q"), V::ofOperation("T.f"), V::ofWord("<="), V::ofInt(0)}},
        ValidCase{"expect text \"UI/Label\" \"Привет, мир\"",
                  "expect text",
                  {V::ofString("UI/Label"), V::ofString("Привет, мир")}},
        ValidCase{"expect fill \"UI/Bar\" 1", "expect fill", {V::ofString("UI/Bar"), V::ofInt(1)}},
        ValidCase{"expect fill \"UI/Bar\" < 0.5",
                  "expect fill",
                  {V::ofString("UI/Bar"), V::ofWord("<"), V::ofFloat(0.5)}},
        // Lists, for fields that are vectors, colours and arrays
        ValidCase{"set field \"A\" T.f [1, -2.5, \"x, y]\", true]",
                  "set field",
                  {V::ofString("A"), V::ofOperation("T.f"),
                   V::ofList({V::ofInt(1), V::ofFloat(-2.5), V::ofString("x, y]"), V::ofBool(true)})}},
        ValidCase{
            "set field \"A\" T.f [ ]", "set field", {V::ofString("A"), V::ofOperation("T.f"), V::ofList({})}},
        ValidCase{"set field \"A\" T.f null",
                  "set field",
                  {V::ofString("A"), V::ofOperation("T.f"), V::ofWord("null")}},
        ValidCase{"expect field \"A\" T.f [0.5,1]",
                  "expect field",
                  {V::ofString("A"), V::ofOperation("T.f"), V::ofList({V::ofFloat(0.5), V::ofInt(1)})}},
        ValidCase{"set field \"A\" T.f \"#ff0000\"",
                  "set field",
                  {V::ofString("A"), V::ofOperation("T.f"), V::ofString("#ff0000")}},
        // Recorded input and the other verbs without frames of their own
        ValidCase{"start", "start", {}}, ValidCase{"start 0.02", "start", {V::ofFloat(0.02)}},
        ValidCase{"frame 0.016666668", "frame", {V::ofFloat(0.016666668)}},
        ValidCase{"touch down 3 10 20.5", "touch down", {V::ofInt(3), V::ofInt(10), V::ofFloat(20.5)}},
        ValidCase{"touch cancel 0", "touch cancel", {V::ofInt(0)}},
        ValidCase{"keyboard down Space", "keyboard down", {V::ofWord("Space")}},
        ValidCase{"mouse down Right", "mouse down", {V::ofWord("Right")}},
        ValidCase{"pad look -1 0.5", "pad look", {V::ofInt(-1), V::ofFloat(0.5)}},
        ValidCase{"ads callback closed true", "ads callback", {V::ofWord("closed"), V::ofBool(true)}},
        ValidCase{"ads callback finished", "ads callback", {V::ofWord("finished")}},
        ValidCase{"call static AudioListener.setVolume 0.5",
                  "call static",
                  {V::ofOperation("AudioListener.setVolume"), V::ofFloat(0.5)}},
        ValidCase{"animation event \"Doll\" \"step\" 2",
                  "animation event",
                  {V::ofString("Doll"), V::ofString("step"), V::ofInt(2)}},
        ValidCase{"expect parameter \"Doll\" \"Speed\" > 0.1",
                  "expect parameter",
                  {V::ofString("Doll"), V::ofString("Speed"), V::ofWord(">"), V::ofFloat(0.1)}},
        ValidCase{"expect volume 0", "expect volume", {V::ofInt(0)}},
        ValidCase{"expect paused true", "expect paused", {V::ofBool(true)}},
        ValidCase{"wait 86400", "wait", {V::ofInt(86400)}, 86400.0},
        // Layout: spacing, comments, line endings
        ValidCase{"\t  wait\t1   # trailing comment", "wait", {V::ofInt(1)}, 1.0},
        ValidCase{"wait 1#comment", "wait", {V::ofInt(1)}, 1.0},
        ValidCase{"log \"x\"# comment", "log", {V::ofString("x")}},
        ValidCase{"wait 1\r", "wait", {V::ofInt(1)}, 1.0},
        ValidCase{"\xEF\xBB\xBFwait 1", "wait", {V::ofInt(1)}, 1.0}));

// ---------------------------------------------------------------------------
// Invalid lines: where the first error points and what it says.

struct InvalidCase {
    // An owning string with its own length, because one row holds a zero byte in the middle. That
    // row passes the length 8 explicitly; built from the bare literal, the text would end after
    // "wait ".
    std::string line;
    // Counted from 1, in characters. A missing argument is reported one past the end of the line:
    // "wait" has four characters, so its error is at column 5.
    int column;
    // Looked up anywhere in the message, so a row may quote just the part that matters to it and
    // leave the usage text or the verb prefix out.
    std::string fragment;
};

// Prints the line as it is, which for some rows includes control characters or bytes that are not
// UTF-8.
void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << c.line;
}

// Kept apart from ValidLine so that the two tables can have different parameter types; the suites
// share the instance name Lines but differ in fixture.
class InvalidLine : public testing::TestWithParam<InvalidCase> {};

// Looks at the first error alone, so a row stays valid if the parser reports more problems further
// along the same line.
TEST_P(InvalidLine, ReportsPositionAndCause) {
    const InvalidCase& c = GetParam();
    const SimScript script = parse(c.line);
    ASSERT_FALSE(script.ok());
    // A faulty line adds no command, even when its verb was recognised and just one argument is
    // wrong.
    EXPECT_TRUE(script.commands().empty());
    // Needs the ASSERT above: with no errors there would be no element 0 to refer to.
    const SimScriptError& e = script.errors()[0];
    EXPECT_EQ(e.line, 1);
    EXPECT_EQ(e.column, c.column) << e.message;
    // The full message is printed on failure, since a failed find by itself would show nothing but
    // a position value.
    EXPECT_NE(e.message.find(c.fragment), std::string::npos) << e.message;
}

// Columns are easiest to get right by counting. In the row with the Cyrillic call, the opening
// quote is character 6, the six letters are 7 to 12 and the closing quote is 13, so the missing
// argument is at 14, although the letters take twelve bytes. A tab counts as one column: in
// "\twait\tx" the x is character 7. An unterminated string or list is reported where it opens, an
// unknown escape at its backslash, and a bad list element at the element.
INSTANTIATE_TEST_SUITE_P(
    Lines, InvalidLine,
    testing::Values(
        // Verbs
        InvalidCase{"wiat 1", 1, "unknown command 'wiat'; did you mean 'wait'?"},
        InvalidCase{"tapp \"A\"", 1, "did you mean 'tap'?"},
        InvalidCase{"expect activ \"A\" true", 1,
                    "unknown command 'expect activ'; did you mean 'expect active'?"},
        InvalidCase{"expct active \"A\" true", 1, "did you mean 'expect active'?"},
        InvalidCase{"expect \"A\" true", 1, "'expect' needs a second word: active, exists,"},
        InvalidCase{"delete", 1, "'delete' needs a second word: key or all"},
        InvalidCase{"delete everything", 1,
                    "unknown command 'delete everything'; 'delete' goes with key or all"},
        InvalidCase{"\"A\" true", 1, "expected a command, got \"A\""},
        InvalidCase{"42", 1, "expected a command, got '42'"},
        // Argument count
        InvalidCase{"wait", 5, "wait: missing seconds (usage: wait seconds)"},
        InvalidCase{"call \"Привет\"", 14,
                    "call: missing Type.operation (usage: call \"Path\" Type.operation [value])"},
        InvalidCase{"tap \"A\" \"B\"", 9, "too many arguments for 'tap' (usage: tap \"Path\")"},
        InvalidCase{"delete all now", 12, "too many arguments for 'delete all'"},
        // Argument kinds
        InvalidCase{"expect active \"A\" 1", 19, "expect active: expected true or false, got '1'"},
        InvalidCase{"frames 1.5", 8, "expected a whole number, got '1.5'"},
        InvalidCase{"wait soon", 6, "expected a number, got 'soon'"},
        InvalidCase{"call A/B T.op", 6, "expected an object path in quotes"},
        InvalidCase{"call \"A\" Type", 10, "expected Type.member"},
        InvalidCase{"call \"A\" T.op.", 10, "expected Type.member"},
        InvalidCase{"call \"A\" T..op", 10, "expected Type.member"},
        InvalidCase{"call \"A\" T.op [1, 2, 3]", 15, "expected [x, y], two numbers"},
        InvalidCase{"call \"A\" T.op [1, \"y\"]", 15, "expected [x, y], two numbers"},
        InvalidCase{"call \"A\" T.1op", 10, "expected Type.member"},
        InvalidCase{"call \"A\" \"T.op\"", 10, "expected Type.member"},
        InvalidCase{"call \"A\" T.op Word", 15,
                    "expected a number, true, false, a string in quotes or [x, y]"},
        InvalidCase{"set string \"k\" 5", 16, "expected a string in quotes, got '5'"},
        InvalidCase{"set int k 5", 9, "expected a key name in quotes"},
        InvalidCase{"set int \"k\" 2.5", 13, "expected a whole number"},
        InvalidCase{"expect key \"k\" true", 16, "expected an int, a float or a string in quotes"},
        InvalidCase{"load Menu", 6, "expected a build index or a scene name in quotes"},
        InvalidCase{"key Space sideways", 11, "expected down or up, got 'sideways'"},
        InvalidCase{"key \"Space\" down", 5, "expected a name"},
        // Comparisons
        InvalidCase{
            "expect field \"A\" T.f", 21,
            "expect field: missing value (usage: expect field \"Path\" Type.field [<|<=|>|>=] value)"},
        InvalidCase{"expect field \"A\" T.f > true", 24, "a comparison needs a number, got 'true'"},
        InvalidCase{"expect field \"A\" T.f == 1", 22, "expected <, <=, > or >=, got '=='"},
        InvalidCase{"expect field \"A\" T.f 1 2", 24, "too many arguments for 'expect field'"},
        InvalidCase{"expect field \"A\" T.f >0.3", 22, "write a comparison and its value apart, as in > 0.3"},
        InvalidCase{"expect field \"A\" T.f >", 22, "write a comparison and its value apart"},
        // waitUntil
        InvalidCase{"waitUntil", 10, "waitUntil: missing seconds (usage: waitUntil seconds condition)"},
        InvalidCase{"waitUntil 5", 12, "waitUntil: missing condition"},
        InvalidCase{"waitUntil -1 active \"A\" true", 11,
                    "waitUntil: expected a number from 0 to 86400, got -1"},
        InvalidCase{"waitUntil soon active \"A\" true", 11, "waitUntil: expected a number, got 'soon'"},
        InvalidCase{"waitUntl 5 active \"A\" true", 1, "did you mean 'waitUntil'?"},
        InvalidCase{"waitUntil 5 activ \"A\" true", 13,
                    "waitUntil: unknown condition 'activ'; did you mean 'active'?"},
        InvalidCase{"waitUntil 5 xyzzy", 13,
                    "waitUntil: unknown condition 'xyzzy'; conditions are active, exists, key,"},
        InvalidCase{
            "waitUntil 5 expect active \"A\" true", 13,
            "waitUntil: leave out 'expect' and name the condition alone, as in waitUntil seconds active"},
        InvalidCase{"waitUntil 5 \"A\" true", 13, "waitUntil: expected a condition (active, exists,"},
        InvalidCase{
            "waitUntil 5 active \"A\"", 23,
            "waitUntil active: missing true|false (usage: waitUntil seconds active \"Path\" true|false)"},
        InvalidCase{"waitUntil 5 active \"A\" true 1", 29, "too many arguments for 'waitUntil active'"},
        InvalidCase{"waitUntil 5 active \"A\" 1", 24, "waitUntil active: expected true or false, got '1'"},
        InvalidCase{"waitUntil 5 field \"A\" T.f > \"x\"", 29,
                    "waitUntil field: a comparison needs a number, got \"x\""},
        InvalidCase{"waitUntil 5 field \"A\" Type 1", 23, "waitUntil field: expected Type.member"},
        // Values
        InvalidCase{"call \"\" T.op", 6, "the object path is empty"},
        InvalidCase{"tap \"UI//Play\"", 5, "has an empty name between slashes"},
        InvalidCase{"tap \"UI/Play/\"", 5, "has an empty name between slashes"},
        InvalidCase{"delete key \"\"", 12, "the key name is empty"},
        InvalidCase{"load \"\"", 6, "the scene name is empty"},
        InvalidCase{"wait -1", 6, "expected a number from 0 to 86400, got -1"},
        InvalidCase{"timescale -0.5", 11, "expected a number >= 0"},
        InvalidCase{"load -1", 6, "expected a whole number >= 0"},
        InvalidCase{"press \"A\" -1", 11, "expected a whole number >= 0"},
        InvalidCase{"set int \"k\" 3000000000", 13, "from -2147483648 to 2147483647"},
        InvalidCase{"frames 3000000000", 8, "from 0 to 5184000"},
        InvalidCase{"hold move 2 0", 11, "expected a number from -1 to 1, got 2"},
        InvalidCase{"expect fill \"A\" 1.5", 17, "expected a number from 0 to 1"},
        // Numbers
        InvalidCase{"wait 1.2.3", 6, "bad number '1.2.3'"}, InvalidCase{"wait 0x10", 6, "bad number"},
        InvalidCase{"wait 1e", 6, "bad number"}, InvalidCase{"wait 5s", 6, "bad number '5s'"},
        InvalidCase{"wait 99999999999999999999", 6, "is out of range"},
        InvalidCase{"wait 1e999", 6, "is out of range"},
        // No line can keep a run going for ever
        InvalidCase{"wait 1e300", 6, "expected a number from 0 to 86400, got 1e300"},
        InvalidCase{"at 86401", 4, "expected a number from 0 to 86400"},
        InvalidCase{"wait inf", 6, "expected a number, got 'inf'"},
        InvalidCase{"wait nan", 6, "expected a number, got 'nan'"},
        InvalidCase{"waitUntil 1e300 active \"A\" true", 11, "from 0 to 86400"},
        InvalidCase{"drag \"A\" 1e300 0", 10, "from -100000 to 100000"},
        InvalidCase{"frame -0.5", 7, "expected a number from 0 to 1"},
        InvalidCase{"start 2", 7, "expected a number from 0 to 1"},
        // Lists
        InvalidCase{"set field \"A\" T.f [1, 2", 19, "unterminated list: missing closing ]"},
        InvalidCase{"set field \"A\" T.f [1, # comment]", 19, "unterminated list"},
        InvalidCase{"set field \"A\" T.f [1,, 2]", 22, "expected a value in the list"},
        InvalidCase{"set field \"A\" T.f [1, ]", 23, "expected a value in the list"},
        InvalidCase{"set field \"A\" T.f [[1]]", 20, "a list cannot hold another list"},
        InvalidCase{"set field \"A\" T.f [red]", 20, "in the list, got 'red'"},
        InvalidCase{"set field \"A\" T.f [1 2]", 22, "expected , or ] in the list"},
        InvalidCase{"set field \"A\" T.f [1]x", 22, "expected a space after the closing ]"},
        InvalidCase{"set field \"A\" T.f red", 19, "a string in quotes or a list in brackets"},
        InvalidCase{"call \"A\" T.op [1]", 15, "expected [x, y], two numbers"},
        InvalidCase{"call \"A\" T.op null", 15,
                    "expected a number, true, false, a string in quotes or [x, y]"},
        InvalidCase{"expect field \"A\" T.f > [1]", 24, "a comparison needs a number"},
        InvalidCase{"expect fill \"A\" >= 1.5", 20, "expected a number from 0 to 1"},
        // Strings
        InvalidCase{"log \"abc", 5, "unterminated string"},
        InvalidCase{"log \"abc\\\"", 5, "unterminated string"},
        InvalidCase{"log \"abc\\", 5, "unterminated string"},
        InvalidCase{"log \"a\\qb\"", 7, "unknown escape \\q"},
        InvalidCase{"log \"a\\щ\"", 7, "unknown escape \\щ"},
        InvalidCase{"log \"a\"b", 8, "expected a space after the closing quote"},
        InvalidCase{"log a\"b\"", 6, "unexpected \" inside a word"},
        // Bytes that are not script text
        InvalidCase{std::string("wait \0 1", 8), 6, "control character U+0000"},
        InvalidCase{"wait 1\r2", 7, "control character U+000D"},
        InvalidCase{"log \"\xff\"", 6, "invalid UTF-8"}, InvalidCase{"log \"\xc3\"", 6, "invalid UTF-8"},
        InvalidCase{"log \"\xed\xa0\x80\"", 6, "invalid UTF-8"},  // A surrogate
        InvalidCase{"log \"\xc0\xaf\"", 6, "invalid UTF-8"},      // An overlong slash
        // Columns count characters, not bytes
        InvalidCase{"expect text \"Привет\" \"x\" 5", 26, "too many arguments"},
        InvalidCase{"\twait\tx", 7, "expected a number"}));

// The whole message is compared, so a suggestion added after it would fail the test. Near misses
// such as "wiat" do get one, which means a distance limit has to separate the two cases.
TEST(SimScriptErrors, UnknownWordFarFromEveryVerbGetsNoSuggestion) {
    const SimScript script = parse("xyzzy 1");
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_EQ(script.errors()[0].message, "unknown command 'xyzzy'");
}

// Argument checks go on after the first bad one. Here "left" starts at character 10 and "up" at
// 15, and both stand where numbers belong, so a single run shows the user both mistakes.
TEST(SimScriptErrors, EveryBadArgumentOfALineIsReported) {
    const SimScript script = parse("drag \"A\" left up");
    ASSERT_EQ(script.errors().size(), 2u);
    EXPECT_EQ(script.errors()[0].column, 10);
    EXPECT_EQ(script.errors()[1].column, 15);
}

// The timeout and the nested condition are checked independently: "soon" is no number and "maybe"
// is no bool. The second message starts with "waitUntil active", so it names the condition the
// user wrote and not the "expect active" whose argument rules it shares.
TEST(SimScriptErrors, ABadTimeoutAndABadConditionAreBothReported) {
    const SimScript script = parse("waitUntil soon active \"A\" maybe");
    ASSERT_EQ(script.errors().size(), 2u);
    EXPECT_EQ(script.errors()[0].column, 11);
    EXPECT_EQ(script.errors()[1].message, "waitUntil active: expected true or false, got 'maybe'");
}

// The message must stay below 120 bytes although the word alone has 1000, and the dots must show
// that something was cut. Otherwise one broken line could flood the error list.
TEST(SimScriptErrors, LongUserTextIsShortenedInMessages) {
    const std::string word(1000, 'q');
    const SimScript script = parse("wait " + word);
    ASSERT_EQ(script.errors().size(), 1u);
    // Strictly less than, and counted in bytes; that equals characters here because the text is
    // ASCII.
    EXPECT_LT(script.errors()[0].message.size(), 120u);
    EXPECT_NE(script.errors()[0].message.find("..."), std::string::npos);
}

// ---------------------------------------------------------------------------
// Whole scripts

TEST(SimScriptFile, CommentsAndBlankLinesKeepLineNumbers) {
    const SimScript script = parse(
        "# Menu smoke test\n"
        "\n"
        "   \t\n"
        "tap \"UI/Play\"  # start\n"
        "  # indented comment\n"
        "expect scene 2\n");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0].line, 4);
    EXPECT_EQ(script.commands()[1].line, 6);
}

TEST(SimScriptFile, StringEscapesDecode) {
    // The raw literal passes the backslashes to the parser untouched, so it is the parser and not
    // the C++ compiler that decodes them.
    const SimScript script = parse(R"(log "q\"b\\s\nt\tx # y")");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    // Decoded, the argument holds a real quote, backslash, newline and tab. The hash sign stays
    // because a comment cannot begin inside quotes.
    EXPECT_EQ(script.commands()[0].args[0].asString(), "q\"b\\s\nt\tx # y");
    // Writing the command escapes the same four characters again, which gives back the source text
    // exactly.
    EXPECT_EQ(script.commands()[0].toString(), R"(log "q\"b\\s\nt\tx # y")");
}

TEST(SimScriptFile, StaticTimeFollowsWaitAndAtOnly) {
    // Static time is what can be known without running the script. Frames have no fixed length
    // here and a condition may come true early, so neither moves the clock; wait adds to it and at
    // sets it.
    const SimScript script = parse(
        "log \"start\"\n"        // 0
        "wait 1.5\n"             // 1.5
        "frames 30\n"            // 1.5: frames add no static time
        "waitUntil 2 scene 2\n"  // 1.5: nor does waiting for a condition
        "tap \"UI/Play\"\n"      // 1.5
        "at 4\n"                 // 4
        "at 4\n"                 // 4: reaching the same time again is fine
        "wait 0\n"               // 4
        "wait 0.25\n"            // 4.25
        "expect scene 2\n");     // 4.25
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    std::vector<double> times;
    for (const SimCommand& c : script.commands()) times.push_back(c.time);
    // Exact comparison is fine with these numbers: 1.5 and 0.25 have exact binary forms, so the
    // sums carry no rounding error.
    EXPECT_EQ(times, (std::vector<double>{0, 1.5, 1.5, 1.5, 1.5, 4, 4, 4, 4.25, 4.25}));
}

// The check for going back needs a small tolerance. The three waits add up to about
// 0.30000000000000004, so a plain less-than test would reject "at 0.3" for a difference no user
// can see.
TEST(SimScriptFile, RoundedSumsOfWaitsDoNotLookLikeGoingBack) {
    // 0.1 + 0.1 + 0.1 is slightly above 0.3 in binary floating point.
    const SimScript script = parse("wait 0.1\nwait 0.1\nwait 0.1\nat 0.3\n");
    EXPECT_TRUE(script.ok()) << script.formatErrors();
}

// An at that goes back is dropped and leaves the clock where it was, so later times and errors are
// still measured from the last valid point.
TEST(SimScriptFile, AtBeforeReachedTimeIsAnErrorAndTheClockStays) {
    const SimScript script = parse(
        "wait 2\n"
        "log \"x\"\n"
        "at 1.5\n"
        "wait 1\n");
    ASSERT_EQ(script.errors().size(), 1u);
    const SimScriptError& e = script.errors()[0];
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.column, 4);
    EXPECT_EQ(e.message, "time goes backwards: at 1.5 is before 2, already reached at line 1");
    // Four lines minus the rejected at.
    ASSERT_EQ(script.commands().size(), 3u);
    // 2 from the first wait plus 1 from the last. Had the clock been set back to 1.5, this would
    // be 2.5.
    EXPECT_EQ(script.commands()[2].time, 3.0);
}

TEST(SimScriptFile, ErrorsAreCollectedAcrossTheWholeFile) {
    const SimScript script = SimScript::parse(
        "wait 1\n"
        "wiat 1\n"
        "tap \"UI/Play\"\n"
        "expect active \"UI/Menu\" maybe\n"
        "log \"open\n"
        "expect scene 2\n",
        "menu.sim");
    EXPECT_FALSE(script.ok());
    ASSERT_EQ(script.errors().size(), 3u);
    EXPECT_EQ(script.errors()[0].line, 2);
    EXPECT_EQ(script.errors()[1].line, 4);
    EXPECT_EQ(script.errors()[2].line, 5);
    // The lines that parsed are still there, so tools can show them.
    ASSERT_EQ(script.commands().size(), 3u);
    // The third command comes from the last line, which shows that the parser recovered after the
    // open string.
    EXPECT_EQ(script.commands()[2].line, 6);
    // One error per line, as file, line, column and message, each closed by a newline, the last
    // one too.
    EXPECT_EQ(script.formatErrors(),
              "menu.sim:2:1: unknown command 'wiat'; did you mean 'wait'?\n"
              "menu.sim:4:25: expect active: expected true or false, got 'maybe'\n"
              "menu.sim:5:5: unterminated string: missing closing \"\n");
}

// Setup lines such as seed and set may come before start, but nothing that runs frames may. A
// script without start is valid as well and reports so through startsScene.
TEST(SimScriptFile, StartComesOnceAndBeforeEveryFrame) {
    EXPECT_TRUE(parse("seed 3\nset int \"k\" 1\nstart\nwait 1\n").startsScene());
    EXPECT_FALSE(parse("wait 1\n").startsScene());
    // The fragment is searched for inside the message, as in the table of invalid lines, and line
    // is that of the offending start, not of the command that came too early.
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    };
    for (const Case& c : {Case{"tap \"A\"\nstart\n", 2, "line 1 runs frames"},
                          Case{"frames 0\nstart\n", 2, "line 1 runs frames"},
                          Case{"start\nwait 1\nstart\n", 3, "already started, at line 1"}}) {
        const SimScript script = parse(c.text);
        ASSERT_FALSE(script.ok()) << c.text;
        EXPECT_EQ(script.errors()[0].line, c.line) << c.text;
        EXPECT_NE(script.errors()[0].message.find(c.fragment), std::string::npos)
            << script.errors()[0].message;
    }
}

// Each wait is within the range of its own argument, so the range check lets both through. The
// limit on the sum, here 86401, has to be checked separately as the clock moves on.
TEST(SimScriptFile, TheClockCannotPassItsLimit) {
    const SimScript script = parse("wait 86400\nwait 1\n");
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.errors()[0].line, 2);
    EXPECT_NE(script.errors()[0].message.find("no script runs longer"), std::string::npos)
        << script.errors()[0].message;
}

TEST(SimScriptFile, EmptyAndCommentOnlyScriptsAreValid) {
    // The last text is a lone Windows line ending: its carriage return belongs to the line end and
    // must not be reported as a control character.
    for (const char* text : {"", "\n\n", "# nothing\n", "\r\n"}) {
        const SimScript script = parse(text);
        EXPECT_TRUE(script.ok()) << script.formatErrors();
        EXPECT_TRUE(script.commands().empty());
    }
}

TEST(SimScriptFile, LastLineNeedsNoNewline) {
    // Mixes both edge cases: a line closed by carriage return and newline, and a last line closed
    // by nothing. Losing the second would give one command in place of two.
    const SimScript script = parse("wait 1\r\nwait 2");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    ASSERT_EQ(script.commands().size(), 2u);
    // 1 from the first line plus 2 from the second.
    EXPECT_EQ(script.commands()[1].time, 3.0);
}

// The mark is skipped at the very start of the text, as a row of the valid table shows. At the
// start of a later line the same three bytes are ordinary content and make that line an error.
TEST(SimScriptFile, ByteOrderMarkCountsOnlyAtTheStart) {
    const SimScript script = parse("wait 1\n\xEF\xBB\xBFwait 1\n");
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_EQ(script.errors()[0].line, 2);
}

// Asserts little about the results; the point is that parsing returns, without a crash or a hang,
// for input of the worst kinds.
TEST(SimScriptFile, GarbageNeverStopsTheParser) {
    std::string bytes;
    // Each byte value once, zero included. Appending to a std::string keeps the zero byte, where a
    // C string would end at it.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // The long runs aim at different places: string opening, stray characters, line counting, one
    // enormous token, and a string that never closes. Work that grew with the square of the length
    // would show up here as a very slow test.
    const std::string inputs[] = {
        bytes,
        std::string(100000, '"'),
        std::string(100000, '\\'),
        std::string(100000, '\n'),
        std::string(50000, '-') + "1",
        "log \"" + std::string(100000, 'x'),
    };
    for (const std::string& text : inputs) {
        const SimScript script = parse(text);
        // Some of these texts are valid, the run of newlines for one, so the test does not demand
        // an error. It checks the link between the two calls instead: formatted text is empty
        // exactly when the script is ok.
        EXPECT_EQ(script.formatErrors().empty(), script.ok());
    }
}

// The first two x stand where drag wants numbers, yet a single error comes out. Too many arguments
// is reported once for the line and takes the place of complaints about single arguments, so 20000
// words cannot produce 20000 messages.
TEST(SimScriptFile, ManyTokensOnOneLineAreEachReported) {
    std::string line = "drag \"A\"";
    for (int i = 0; i < 20000; ++i) line += " x";
    const SimScript script = parse(line);
    ASSERT_EQ(script.errors().size(), 1u);
    EXPECT_NE(script.errors()[0].message.find("too many arguments"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Loading from disk

class SimScriptLoad : public testing::Test {
protected:
    // One folder per test and process: ctest runs tests side by side.
    std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) /
        ("kz_sim_script_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
         std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    // Runs after a failed ASSERT in the test body too, so a failing test leaves no folder behind.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SimScriptLoad, ReadsAndParsesAFile) {
    const auto file = dir / "menu.sim";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded. Binary mode keeps the newlines as written on any platform.
    std::ofstream(file, std::ios::binary) << "wait 1\nwiat 2\n";
    const SimScript script = SimScript::load(file);
    // The name is the path as given to load, not shortened to its last part, and it is what the
    // error prefix below starts with.
    EXPECT_EQ(script.fileName(), file.string());
    ASSERT_EQ(script.commands().size(), 1u);
    ASSERT_EQ(script.errors().size(), 1u);
    // rfind with start position 0 can match at the beginning alone, which makes this a test for a
    // prefix.
    EXPECT_EQ(script.formatErrors().rfind(file.string() + ":2:1: unknown command", 0), 0u);
}

// A file that cannot be read still gives a script object, with an error in it, so callers handle
// it in the same way as a syntax error and need no second path.
TEST_F(SimScriptLoad, MissingFileIsAFileLevelError) {
    const auto file = dir / "missing.sim";
    const SimScript script = SimScript::load(file);
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.errors()[0].line, 0);
    EXPECT_EQ(script.formatErrors(), file.string() + ": cannot open the script: no such file\n");
}

// Has its own message because on some systems a directory can be opened like a file and fails only
// when read, so a check on opening alone could miss it.
TEST_F(SimScriptLoad, DirectoryIsAFileLevelError) {
    const SimScript script = SimScript::load(dir);
    ASSERT_FALSE(script.ok());
    EXPECT_NE(script.formatErrors().find("it is a directory"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Values and the verb table

TEST(SimValue, ReadsAreSafeForEveryKind) {
    // An operation splits at its dot into type and member.
    const V op = V::ofOperation("QuestManagerSq.nextQuest");
    EXPECT_EQ(op.operationType(), "QuestManagerSq");
    EXPECT_EQ(op.operationMember(), "nextQuest");
    // A reader that does not fit the kind returns an empty or zero value and does not throw. The
    // dot in this string does not make it an operation, because the kind decides and not the text.
    EXPECT_EQ(V::ofString("A.b").operationType(), "");
    EXPECT_EQ(V::ofInt(3).asNumber(), 3.0);
    // Conversion goes one way: an int can be read as a number, but a float read as an int gives 0
    // and is not cut down to 2.
    EXPECT_EQ(V::ofFloat(2.5).asInt(), 0);
    EXPECT_EQ(V::ofInt(1).asString(), "");
    EXPECT_FALSE(V::ofString("true").asBool());
    // Equality takes the kind into account, which is what lets the parsing tests tell "2" from
    // "2.0" and a quoted name from a bare one.
    EXPECT_NE(V::ofInt(2), V::ofFloat(2.0));
    EXPECT_NE(V::ofString("A"), V::ofWord("A"));
}

TEST(SimCommand, TheConditionOfAWaitIsItsExpectation) {
    const SimScript script = parse("wait 1\n\nwaitUntil 4 field \"Bar/Marker\" Mover.x >= 0.3\n");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    const SimCommand condition = script.commands()[1].condition();
    EXPECT_EQ(condition.toString(), "expect field \"Bar/Marker\" Mover.x >= 0.3");
    EXPECT_EQ(condition.line, 3);
    EXPECT_EQ(condition.time, 1.0);
    // An empty verb is how condition() says there is none, so callers have to test for it before
    // they use the result.
    EXPECT_TRUE(script.commands()[0].condition().verb.empty()) << "only waitUntil has a condition";
}

// A whole float needs its ".0" to be read as a float again. 1e20 needs none, since the exponent
// already marks it as one.
TEST(SimValue, FloatsKeepTheirKindWhenWritten) {
    EXPECT_EQ(V::ofFloat(2.0).toString(), "2.0");
    EXPECT_EQ(V::ofFloat(-0.25).toString(), "-0.25");
    EXPECT_EQ(V::ofFloat(1e20).toString(), "1e+20");
    EXPECT_EQ(V::ofInt(-7).toString(), "-7");
}

// Guards the rules the parser and the usage texts rely on, so a badly formed new row fails here
// with its name.
TEST(SimVerbTable, RowsAreWellFormed) {
    std::set<std::string_view> names;
    for (const SimVerbSpec& verb : SimScript::verbs()) {
        EXPECT_TRUE(names.insert(verb.name).second) << "duplicate " << verb.name;
        // Compares addresses, so the lookup must return the table's own entry and not a copy. The
        // loop variable has to stay a reference for the same reason.
        EXPECT_EQ(SimScript::findVerb(verb.name), &verb);
        // A second space after the first would mean three words, while verbs have one or two.
        const size_t space = verb.name.find(' ');
        EXPECT_TRUE(space == std::string_view::npos ||
                    verb.name.find(' ', space + 1) == std::string_view::npos)
            << verb.name << " has more than two words";
        // True when the last argument is a condition, as for waitUntil. The emptiness test comes
        // first because back() on an empty list is undefined.
        const bool open = !verb.args.empty() && verb.args.back().kind == SimArgKind::Condition;
        for (const SimArgSpec& a : verb.args) {
            // Tells the last argument from the others by address, since a condition kind is
            // allowed in that place alone.
            EXPECT_FALSE(a.kind == SimArgKind::Condition && &a != &verb.args.back())
                << verb.name << ": a condition takes the rest of the line, so it comes last";
            // Before a condition every word is taken, so none may be left out.
            EXPECT_FALSE(open && a.optional) << verb.name << ": no optional arguments before a condition";
            // The placeholder is the name shown in usage texts and in messages such as "missing
            // seconds", so an empty one would leave a gap there.
            EXPECT_FALSE(a.placeholder.empty()) << verb.name;
        }
    }
    // A first word that needs a second one is not a verb by itself. This is why "expect" alone
    // gets the "needs a second word" message.
    EXPECT_EQ(SimScript::findVerb("expect"), nullptr);
    // The three usages cover an optional argument in square brackets, choices joined by a bar, and
    // a condition shown by its bare placeholder.
    EXPECT_EQ(SimScript::findVerb("call")->usage(), "call \"Path\" Type.operation [value]");
    EXPECT_EQ(SimScript::findVerb("key")->usage(), "key Name down|up");
    EXPECT_EQ(SimScript::findVerb("waitUntil")->usage(), "waitUntil seconds condition");
}

// Level designers learn the language from the guide, so every verb must be in it.
TEST(SimVerbTable, EveryVerbIsInTheGuide) {
    // Relative to the working directory, so this test passes only when started from the project
    // root; the ASSERT below turns a wrong directory into a clear message.
    std::ifstream in("docs/sim-scripts.md");
    ASSERT_TRUE(in) << "run the tests from the project root";
    std::stringstream guide;
    guide << in.rdbuf();
    for (const SimVerbSpec& verb : SimScript::verbs()) {
        // The guide must hold the usage text letter for letter between backticks. Renaming a
        // placeholder or making an argument optional therefore calls for the same change in the
        // guide.
        EXPECT_NE(guide.str().find("`" + verb.usage() + "`"), std::string::npos)
            << "docs/sim-scripts.md does not show `" << verb.usage() << "`";
    }
}

}  // namespace
}  // namespace kz
