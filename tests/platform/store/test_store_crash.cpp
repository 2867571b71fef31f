#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/platform/store/crash_frame.h"
#include "tests/platform/store/temp_dir.h"

extern char** environ;

namespace kz {
namespace {

// The crash writer running on a file, its stdout on a pipe; killed and reaped when it goes.
class CrashWriter {
public:
    explicit CrashWriter(const std::filesystem::path& file) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string program = KZ_STORE_CRASH_WRITER, path = file.string();
        char* argv[] = {program.data(), path.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~CrashWriter() {
        kill();
        if (out_ >= 0) close(out_);
    }
    CrashWriter(const CrashWriter&) = delete;
    CrashWriter& operator=(const CrashWriter&) = delete;

    bool running() const { return pid_ > 0 && out_ >= 0; }

    // The next acknowledged frame, or -1 if the writer stopped.
    int nextAck() {
        std::string line;
        char c;
        while (read(out_, &c, 1) == 1) {
            if (c == '\n') return std::stoi(line);
            line += c;
        }
        return -1;
    }

    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

// Every key holds what the crash writer set by the end of frame `frame`: nothing newer, nothing older.
void expectExactlyFrame(const Store& store, int frame) {
    EXPECT_EQ(store.getFloat("half"), test::frameFloat(frame));
    EXPECT_EQ(store.getString("label"), test::frameLabel(frame));
    EXPECT_TRUE(store.getString("padding") == test::framePadding(frame)) << "padding of another frame";
    for (int slot = 0; slot < test::kCycle; ++slot) {
        int lastWriter = frame - ((frame - slot) % test::kCycle + test::kCycle) % test::kCycle;
        if (lastWriter >= 1)
            EXPECT_EQ(store.getInt(test::cycleKey(slot), -1), lastWriter) << "slot " << slot;
        else
            EXPECT_FALSE(store.hasKey(test::cycleKey(slot))) << "slot " << slot;
    }
}

// Kills the writer at seeded random points, each time reopening the same file: every committed
// frame must be there whole, and the file must never look damaged.
TEST(StoreCrash, KilledWriterLeavesTheLastAcknowledgedFrameWhole) {
    test::TempDir dir;
    const auto file = dir / "progress.db";
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> acksBeforeKill(1, 25);

    int acknowledged = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            CrashWriter writer(file);
            ASSERT_TRUE(writer.running());
            for (int n = acksBeforeKill(rng); n > 0; --n) {
                int ack = writer.nextAck();
                ASSERT_GT(ack, acknowledged) << "writer stopped or went back";
                acknowledged = ack;
            }
        }

        LogCapture log;
        auto store = Store::openFile(file);
        EXPECT_EQ(log.count(LogLevel::Warning), 0u);
        for (const auto& name : dir.list()) ASSERT_EQ(name.find(".corrupt-"), std::string::npos) << name;
        int frame = store->getInt("frame");
        ASSERT_GE(frame, acknowledged);
        expectExactlyFrame(*store, frame);
        acknowledged = frame;
    }
}

}  // namespace
}  // namespace kz
