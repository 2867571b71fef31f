// The main of every test program: each test starts from a freshly started
// game's globals, whatever the tests before it in the shuffled order left.
#include <gtest/gtest.h>

#include "platform/core/globals.h"
#include "platform/core/world.h"

namespace {

class ResetGlobalsBetweenTests : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // Worlds are scoped: one still current was leaked by an earlier test.
        if (kz::World::current()) ADD_FAILURE() << "a world of an earlier test is still current";
        kz::resetGlobals();
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetGlobalsBetweenTests);
    return RUN_ALL_TESTS();
}
