/*
 * Plays short text scripts on one fixture scene and checks that each one passes, or fails with a
 * message that names the script and the cause. The tables hold script and expected failure pairs,
 * and one parameterized test body judges them all. A case goes through playOnFixture(), which
 * loads a new world, parses the text, steps the world unless the script starts the scene itself,
 * and plays it. The last test plays its script directly, because it has to look at the world's
 * clock afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/sim/sim_runner.h"
#include "platform/sim/sim_script.h"
#include "platform/sim/sim_world.h"

namespace {

// The Load table spells this same path inside a script, so moving the fixture means editing that
// row too.
constexpr const char* kFixture = "tests/fixtures/loose/sim_verbs.json";

// Both members point at string literals, which live as long as the program, so GoogleTest may copy
// and keep the cases.
struct VerbCase {
    const char* script;
    // Empty when the script must pass; otherwise a part of the failure.
    const char* failure;
};

// GoogleTest finds this by argument-dependent lookup and prints the script as the parameter of a
// failed case, instead of the raw bytes of the struct.
void PrintTo(const VerbCase& c, std::ostream* os) {
    *os << c.script;
}

// Plays the script on the fixture, the first frame run as the runner runs it.
std::pair<bool, std::string> playOnFixture(std::string_view text) {
    kz::LogCapture log;
    kz::SimWorld world = kz::SimWorld::load(kFixture, 3);
    EXPECT_TRUE(world.ok()) << world.errors();
    const kz::SimScript script = kz::SimScript::parse(text, "test.sim");
    // ASSERT_TRUE can't be used here, since it returns without a value and this function returns a
    // pair. A parse error is therefore recorded as a failure and the play still goes on.
    EXPECT_TRUE(script.ok()) << script.formatErrors();
    // A script that starts the scene itself must find it not yet awake, so that its earlier lines
    // can change what the objects wake with. Stepping regardless would start the blinker before
    // such a script could shorten its interval or store a count.
    if (!script.startsScene()) world.step();
    std::string failure;
    int expectations = 0;
    const bool passed = kz::playScript(world, script, log, failure, expectations);
    return {passed, failure};
}

// Holds no state of its own, because playOnFixture() builds a new world for each case. The tables
// below all run through the one test body that follows.
class SimVerbs : public testing::TestWithParam<VerbCase> {};

TEST_P(SimVerbs, PassOrFailNamingTheLineAndTheCause) {
    const auto [passed, failure] = playOnFixture(GetParam().script);
    if (*GetParam().failure == '\0') {
        EXPECT_TRUE(passed) << failure;
        return;
    }
    // Stops the case here if the script passed, since the searches below only make sense on a
    // failure text.
    ASSERT_FALSE(passed);
    // "test.sim" is the name playOnFixture() gives the parser, so finding it with the colon shows
    // that the message points back into the script.
    EXPECT_NE(failure.find("test.sim:"), std::string::npos) << failure;
    // Only a part of the message is compared, so a row needs just the words that tell its cause
    // from another one.
    EXPECT_NE(failure.find(GetParam().failure), std::string::npos) << failure;
}

// The passing rows write a value and read it back, often in another notation: 2 as 2.0, "#00ff00"
// as [0, 1, 0, 1] with alpha filled in, "#Canvas/Bar" without its hash. The size 40 matches
// 40.00001, so the comparison has a small tolerance. With an interval of 0.1, a wait of 0.35 holds
// three whole intervals, hence 3 blinks. The null target row waits 1.1, which gives 2 blinks in
// the Load table, so its 0 shows that the null took effect.
INSTANTIATE_TEST_SUITE_P(
    SetField, SimVerbs,
    testing::Values(
        VerbCase{
            "set field \"Controller\" Blinker.interval 2\nexpect field \"Controller\" Blinker.interval 2.0",
            ""},
        // Set before the scene wakes, the blinker starts with the shorter interval.
        VerbCase{"set field \"Controller\" Blinker.interval 0.1\nstart\nwait 0.35\n"
                 "expect field \"Controller\" Blinker.blinks 3",
                 ""},
        VerbCase{"set field \"Canvas/Bar\" RectTransform.sizeDelta [300, 40]\n"
                 "expect field \"Canvas/Bar\" RectTransform.sizeDelta [300, 40.00001]",
                 ""},
        VerbCase{"set field \"Canvas/Bar\" Image.color \"#00ff00\"\nexpect field \"Canvas/Bar\" Image.color "
                 "[0, 1, 0, 1]",
                 ""},
        VerbCase{"set field \"Controller\" Blinker.target \"#Canvas/Bar\"\n"
                 "expect field \"Controller\" Blinker.target \"Canvas/Bar\"",
                 ""},
        // With no target the blinker blinks nothing: it skips the change and the count.
        VerbCase{
            "set field \"Controller\" Blinker.target null\nexpect field \"Controller\" Blinker.target null\n"
            "wait 1.1\nexpect field \"Controller\" Blinker.blinks 0",
            ""},
        VerbCase{"set field \"Controller\" Blinker.interval \"fast\"", "Blinker.interval: expected"},
        VerbCase{"set field \"Controller\" Blinker.blinks 1.5", "Blinker.blinks: expected integer"},
        VerbCase{"set field \"Canvas/Bar\" RectTransform.sizeDelta [1, 2, 3, 4, 5]",
                 "RectTransform.sizeDelta:"},
        VerbCase{"set field \"Controller\" Blinker.speed 1", "Blinker has no field \"speed\""},
        VerbCase{"set field \"Nobody\" Blinker.interval 1", "no object at \"Nobody\""},
        VerbCase{"set field \"Lamp\" Blinker.interval 1", "\"Lamp\" has no Blinker"},
        VerbCase{"set field \"Controller\" Blinker.target \"#Nobody\"",
                 "Blinker.target: \"#Nobody\" names no object"},
        VerbCase{"set field \"Controller\" Blinker.target \"#Lamp:Image\"", "names no component"}));

// These rows read the fixture unchanged: the bar is red, 200 by 20, with a fill of 0.25. A list of
// another length, a single number and an ordering operator all fail against the size, and the
// message still gives the value held. The fill rows test the edge of each operator: 0.25 passes >=
// 0.25 but fails > 0.25.
INSTANTIATE_TEST_SUITE_P(
    ExpectValues, SimVerbs,
    testing::Values(VerbCase{"expect field \"Canvas/Bar\" Image.color [1, 0, 0, 1]", ""},
                    VerbCase{"expect field \"Canvas/Bar\" RectTransform.sizeDelta [200, 21]",
                             "was [200.0,20.0]"},
                    VerbCase{"expect field \"Canvas/Bar\" RectTransform.sizeDelta [200]", "was [200.0,20.0]"},
                    VerbCase{"expect field \"Canvas/Bar\" RectTransform.sizeDelta 200", "was [200.0,20.0]"},
                    VerbCase{"expect field \"Canvas/Bar\" RectTransform.sizeDelta > 1", "was [200.0,20.0]"},
                    // A behaviour's switch reads beside its fields; a plain component has none.
                    VerbCase{"expect field \"Controller\" Blinker.enabled true", ""},
                    VerbCase{"expect field \"Controller\" Blinker.enabled false", "was true"},
                    VerbCase{"expect field \"Canvas/Bar\" RectTransform.enabled true",
                             "RectTransform has no field \"enabled\""},
                    VerbCase{"expect fill \"Canvas/Bar\" < 0.3\nexpect fill \"Canvas/Bar\" >= 0.25\nexpect "
                             "fill \"Canvas/Bar\" 0.25",
                             ""},
                    VerbCase{"expect fill \"Canvas/Bar\" > 0.25", "fill is 0.25"},
                    VerbCase{"expect fill \"Canvas/Bar\" <= 0.2", "fill is 0.25"}));

// The argument of load may be a build index, a scene name or a file path, and the first three rows
// fail once in each form. The "demo" row runs a frame before it checks the scene, while the row
// that loads by path reads the new blinker with no frame between.
INSTANTIATE_TEST_SUITE_P(
    Load, SimVerbs,
    testing::Values(VerbCase{"load 999", "no scene has build index 999; the build list has"},
                    VerbCase{"load \"nowhere\"", "no scene in the build list is named \"nowhere\""},
                    VerbCase{"load \"tests/fixtures/loose/missing.json\"", "cannot load it"},
                    // A file loads at once: a fresh blinker, which picks the stored count up as it starts.
                    VerbCase{"wait 1.1\nexpect field \"Controller\" Blinker.blinks 2\n"
                             "load \"tests/fixtures/loose/sim_verbs.json\"\n"
                             "expect field \"Controller\" Blinker.blinks 0\nframes 1\n"
                             "expect field \"Controller\" Blinker.blinks 2",
                             ""},
                    VerbCase{"load \"demo\"\nframes 1\nexpect scene \"demo\"", ""}));

// Rows change the volume and the time scale, and later rows expect the defaults again, so when
// they share a process they rely on each new world resetting these. In the second row the first
// expectation passes and only the last one can report a volume of 0.0. Paused means a time scale
// of 0: slowing to 0.5 does not count.
INSTANTIATE_TEST_SUITE_P(
    Services, SimVerbs,
    testing::Values(
        VerbCase{"expect volume 1\ncall static AudioListener.setVolume 0.25\nexpect volume 0.25\nexpect "
                 "volume < 0.5",
                 ""},
        VerbCase{"expect volume > 0.5\ncall static AudioListener.setVolume 0\nexpect volume > 0.5",
                 "the volume was 0.0"},
        VerbCase{"call static AudioListener.louder", "AudioListener has no static operation \"louder\""},
        VerbCase{"call static Nobody.setVolume 1", "no type is named Nobody"},
        VerbCase{"call static AudioListener.setVolume \"loud\"", "takes float"},
        VerbCase{"expect paused false\ntimescale 0\nexpect paused true", ""},
        VerbCase{"timescale 0.5\nexpect paused true", "the time scale was 0.5"},
        VerbCase{
            "call \"Controller\" Animator.SetTrigger \"Go\"\nexpect parameter \"Controller\" \"Go\" true",
            ""},
        VerbCase{"expect parameter \"Controller\" \"Speed\" 1", "the animator has no parameter \"Speed\""},
        VerbCase{"expect parameter \"Lamp\" \"Speed\" 1", "the object has no Animator"},
        VerbCase{
            "wait 1.1\nexpect field \"Controller\" Blinker.blinks 2\n"
            "animation event \"Controller\" \"resetCount\"\nexpect field \"Controller\" Blinker.blinks 0",
            ""},
        VerbCase{"animation event \"Controller\" \"jump\"",
                 "no behaviour of the object has an operation \"jump\""},
        VerbCase{"ads click", "no advert is on the screen"}));

// The second row leaves out `start`, so playOnFixture() steps the world first. The blinker has
// then already taken its count as 0 when the 5 is stored, and the stored value no longer reaches
// it.
INSTANTIATE_TEST_SUITE_P(
    Start, SimVerbs,
    testing::Values(
        // Before `start` the scene has not woken: the blinker starts from the stored count.
        VerbCase{"set int \"demoBlinks\" 5\nstart\nexpect field \"Controller\" Blinker.blinks 5", ""},
        VerbCase{"set int \"demoBlinks\" 5\nexpect field \"Controller\" Blinker.blinks 5", "was 0"}));

// The world is not stepped before the play, because the script opens with `start`, and that counts
// as a frame of its own: one start and two frames make 3.
TEST(SimStart, StartAndFrameStepTheirOwnLengths) {
    kz::LogCapture log;
    kz::SimWorld world = kz::SimWorld::load(kFixture, 3);
    const kz::SimScript script = kz::SimScript::parse("start 0.25\nframe 0.125\nframe 0.5\n", "test.sim");
    ASSERT_TRUE(script.ok()) << script.formatErrors();
    std::string failure;
    int expectations = 0;
    ASSERT_TRUE(kz::playScript(world, script, log, failure, expectations)) << failure;
    EXPECT_EQ(world.frames(), 3);
    // 0.25 + 0.125 + 0.5 = 0.875, and each of these is exact in binary, so rounding can't disturb
    // the comparison.
    EXPECT_DOUBLE_EQ(world.time(), 0.875);
}

}  // namespace
