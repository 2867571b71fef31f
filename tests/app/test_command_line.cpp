/*
 * Runs the built program through a shell once per table row and checks its exit code and a
 * fragment of what it prints. kuzdra() builds the command, collects both streams and turns the
 * wait status into an Outcome, which the parameterized test compares with its row. In the table, 2
 * goes with a rejected command line, 1 with a file that `check` refuses, and 0 with success, even
 * when a warning is printed. The fixture paths are relative, so the tests need the right working
 * directory.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// exitCode stays -1 when the pipe cannot be opened or the command does not exit normally; no row
// expects that value.
struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built game; `timeout` turns a run that would never end into a failure.
Outcome kuzdra(const std::string& args) {
    Outcome run;
    // popen reads only stdout, so 2>&1 brings the error messages into the same text. The arguments
    // reach the shell unquoted and split at spaces. When the time is up, `timeout` itself exits
    // with 124, which matches no row.
    const std::string command = "timeout 120 " KZ_KUZDRA_BINARY " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reads until fread returns 0 at the end of the output. Closing the pipe earlier could end a
    // program that is still writing and so change its exit status.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// One row of the table. `name` becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores; `says` may appear anywhere in the output.
struct CommandCase {
    const char* name;
    const char* args;
    int exitCode;
    const char* says;
};

class CommandLine : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLine, BadInputGetsAClearErrorAndAnExitCode) {
    const CommandCase& c = GetParam();
    const Outcome run = kuzdra(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
}

// The numeric rows probe the edges of parsing: numbers too large for their type, nan and inf, and
// a division by zero. In TooManyFrames the 80000 seconds are within the 86400 allowed, but at
// 0.001 a frame they make 80,000,000 frames, over the limit of 10,000,000.
const CommandCase kCommandCases[] = {
    {"SceneIndexBeyondAnInt", "sim 99999999999999999999", 2, "bad scene \"99999999999999999999\""},
    {"WindowSceneIndexBeyondAnInt", "--scene 99999999999999999999 --memory-store", 2, "bad scene"},
    {"NanSeconds", "sim 0 --seconds nan", 2, "bad --seconds nan"},
    {"InfiniteSeconds", "sim 0 --seconds inf", 2, "bad --seconds inf"},
    {"SecondsBeyondADay", "sim 0 --seconds 1e300", 2, "bad --seconds 1e300 (0..86400)"},
    {"NegativeSeconds", "sim 0 --seconds -1", 2, "bad --seconds -1"},
    {"WindowInfiniteSeconds", "--seconds inf --memory-store", 2, "bad --seconds inf"},
    {"TinyFrameTime", "sim 0 --dt 1e-30", 2, "bad --dt 1e-30"},
    {"NanFrameTime", "sim 0 --dt nan", 2, "bad --dt nan"},
    {"FractionToInfinity", "sim 0 --dt 1/0", 2, "bad --dt 1/0"},
    {"TooManyFrames", "sim 0 --seconds 80000 --dt 0.001", 2, "more than 10000000 frames"},
    {"UnknownFlagLast", "sim 0 --seed 1 --bogus", 2, "unknown option --bogus"},
    {"UnknownFlagBeforeAValue", "sim 0 --bogus 3", 2, "unknown option --bogus"},
    {"SimOnlyFlagWhenPlaying", "--dump x.json", 2, "unknown option --dump"},
    {"MissingValue", "sim 0 --seed", 2, "--seed needs a value"},
    {"SeedBeyondItsRange", "sim 0 --seed 99999999999999999999", 2, "bad --seed"},
    {"CheckADirectory", "check tests/fixtures/assets/scenes", 1, "is a directory, not a file"},
    {"CheckAnEmptyBuildList", "check tests/fixtures/assets/empty_build/build.json", 1,
     "the build list is empty"},
    // The shipped scenes name every scene they load.
    {"CheckTheGame", "check", 0, "0 error(s), 0 warning(s)"},
    {"CheckOverrides", "check tests/fixtures/loose/overrides.json", 0, "1 file(s), 0 error(s), 0 warning(s)"},
    {"CheckAMisspeltOverridePart", "check tests/fixtures/loose/overrides_broken.json", 1,
     "overrides_broken.json: object \"red\", field \"overrides.Haed/MeshRenderer\": the copy has no object "
     "\"Haed\" (did you mean \"Head\"?)"},
    {"CheckAMisspeltOverrideField", "check tests/fixtures/loose/overrides_broken.json", 1,
     "object \"blue\", field \"overrides.Head/MeshRenderer.primitiv\": unknown field of MeshRenderer"},
    {"CheckASceneIndexAlone", "check tests/fixtures/loose/old_door.json", 0,
     "warning: tests/fixtures/loose/old_door.json: object \"door\", field \"LoadLevelTrig.sceneIndex\": "
     "build index 5 is \"shop\" only while the build list keeps it there: "
     "write \"sceneName\": \"shop\" instead"},
    {"CheckASceneIndexOfAnotherScene", "check tests/fixtures/loose/wrong_door.json", 1,
     "field \"LoadLevelTrig.sceneIndex\": build index 4 is \"friend_hunt\", not \"shop\" (index 5)"},
    {"CheckADataFileOfAnUnknownType", "check tests/fixtures/assets/data/unknown_type.json", 1,
     "field \"type\": no data asset type is named \"TestTunin\""},
    {"CheckAMalformedController", "check tests/platform/anim/fixtures/animators/bad_keys.json", 1,
     "bad_keys.json: states.Walk.children.Camera.position[1].time: expected seconds after the key before it"},
    {"HelpNamesTheLimits", "--help", 0, "at most 10000000 frames"},
    // A speed from the scene far beyond one turn a frame still ends the run.
    {"HugeSpinnerSpeedEnds",
     "sim tests/fixtures/loose/fast_spinner.json --seconds 2 --script tests/fixtures/loose/fast_spinner.sim", 0,
     "fast_spinner ok: 1 expectations"},
};

// Names each instance after its row, so a failure ends in /NanSeconds, for example, instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Table, CommandLine, ::testing::ValuesIn(kCommandCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
