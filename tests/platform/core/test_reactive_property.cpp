/*
 * Tests ReactiveProperty, which holds a value and calls its subscribers when a write changes it.
 * Watcher objects append their name and the received value to one shared list, so a test can
 * compare the exact order of calls. The value written by a handler is stored at once but announced
 * only after the current round has reached everyone, and rounds repeat until the value settles or
 * a limit is hit. The remaining tests change or destroy subscribers during a round and between
 * writes, and check who is still called and counted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/globals.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/reactive_property.h"
#include "platform/core/world.h"

namespace kz {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Shared by every Watcher so that calls to different subscribers end up in one order. It outlives
// a single test, which is why the fixture clears it on construction.
std::vector<std::string> heard;

// An engine object subscriber; `then` runs after it records the value.
class Watcher : public Object {
public:
    explicit Watcher(std::string name) : name_(std::move(name)) {}
    // Lets a test write to the property, change subscriptions or destroy objects from inside a
    // notification. It may be left empty.
    std::function<void(int)> then;

    void onChanged(int v) {
        // Recorded before the hook runs, so the list shows the order of the calls even when the
        // hook writes to the property again.
        heard.push_back(name_ + std::to_string(v));
        if (then) then(v);
    }

private:
    std::string name_;
};

class ReactivePropertyTest : public ::testing::Test {
protected:
    ReactivePropertyTest() { heard.clear(); }

    // Starts at 5, so a first write of 5 counts as no change.
    ReactiveProperty<int> sensitivity{5};
    Watcher a{"a"}, b{"b"};
};

TEST_F(ReactivePropertyTest, SequencesOfWritesAndSubscriptions) {
    struct Step {
        char op;  // 'w' write, '+' subscribe, '-' unsubscribe
        // Ignored for writes, just as the value is ignored for subscribing and unsubscribing; the
        // rows put 0 there.
        char who;
        int value;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"a change reaches subscribers in order", {{'+', 'a', 0}, {'+', 'b', 0}, {'w', 0, 7}}, {"a7", "b7"}},
        {"the same value notifies no one", {{'+', 'a', 0}, {'w', 0, 5}, {'w', 0, 6}, {'w', 0, 6}}, {"a6"}},
        {"an unsubscribed one hears nothing more",
         {{'+', 'a', 0}, {'+', 'b', 0}, {'w', 0, 1}, {'-', 'a', 0}, {'w', 0, 2}},
         {"a1", "b1", "b2"}},
        {"subscribing twice calls twice; one unsubscribe takes one",
         {{'+', 'a', 0}, {'+', 'a', 0}, {'w', 0, 1}, {'-', 'a', 0}, {'w', 0, 2}},
         {"a1", "a1", "a2"}},
        {"unsubscribing one never subscribed changes nothing",
         {{'+', 'a', 0}, {'-', 'b', 0}, {'w', 0, 3}},
         {"a3"}},
        {"a write before subscribing is not replayed", {{'w', 0, 9}, {'+', 'a', 0}, {'w', 0, 8}}, {"a8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture clears the list once per test, but this loop runs several cases within one,
        // each with its own property and watchers.
        heard.clear();
        ReactiveProperty<int> p{5};
        Watcher wa{"a"}, wb{"b"};
        for (const Step& s : c.steps) {
            Watcher* w = s.who == 'a' ? &wa : &wb;
            if (s.op == 'w') p.set(s.value);
            if (s.op == '+') p.subscribe(w, &Watcher::onChanged);
            if (s.op == '-') p.unsubscribe(w, &Watcher::onChanged);
        }
        EXPECT_THAT(heard, ElementsAreArray(c.heard));
    }
}

TEST_F(ReactivePropertyTest, SetReportsWhetherTheValueChanged) {
    EXPECT_FALSE(sensitivity.set(5));
    EXPECT_TRUE(sensitivity.set(6));
    EXPECT_EQ(sensitivity.value(), 6);
}

TEST_F(ReactivePropertyTest, AWriteFromAHandlerRenotifiesEveryoneWithTheFinalValue) {
    // `a` clamps: a write above 10 becomes 10, told to all after the round.
    a.then = [&](int v) {
        if (v > 10) sensitivity.set(10);
    };
    sensitivity.subscribe(&a, &Watcher::onChanged);
    sensitivity.subscribe(&b, &Watcher::onChanged);
    // Writing 50 starts the first round: a hears 50 and stores 10, yet b is still told 50. The
    // second round then tells both 10, and as 10 is not above the limit nothing more is written.
    EXPECT_TRUE(sensitivity.set(50));
    EXPECT_EQ(sensitivity.value(), 10);
    EXPECT_THAT(heard, ElementsAre("a50", "b50", "a10", "b10")) << "b's last call carries the final value";
}

TEST_F(ReactivePropertyTest, AWriteThatPutsTheValueBackEndsTheRound) {
    // a moves it away, b puts it back: everyone was last told the value it holds.
    a.then = [&](int v) {
        if (v == 1) sensitivity.set(2);
    };
    b.then = [&](int) { sensitivity.set(1); };
    sensitivity.subscribe(&a, &Watcher::onChanged);
    sensitivity.subscribe(&b, &Watcher::onChanged);
    // In this round a hears 1 and stores 2, then b hears 1 and stores 1 again. The value now
    // matches what was announced, so no second round starts, even though it changed in between.
    sensitivity.set(1);
    EXPECT_EQ(sensitivity.value(), 1);
    EXPECT_THAT(heard, ElementsAre("a1", "b1"));
}

TEST_F(ReactivePropertyTest, HandlersThatNeverSettleStopAfterTheRoundLimit) {
    LogCapture log;
    a.then = [&](int v) { sensitivity.set(v + 1); };
    sensitivity.subscribe(&a, &Watcher::onChanged);
    sensitivity.set(0);
    // Taken from the class, so the expectations below follow the limit if it is changed.
    constexpr int kRounds = ReactiveProperty<int>::kMaxRounds;
    EXPECT_EQ(heard.size(), static_cast<size_t>(kRounds));
    // The first round announces 0 and stores 1, and each later round adds one more. After kRounds
    // rounds the last number heard is kRounds - 1 and the stored value is kRounds.
    EXPECT_EQ(sensitivity.value(), kRounds) << "the last write stays";
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("kept changing the value"));
    // The property is usable again afterwards.
    a.then = nullptr;
    heard.clear();
    sensitivity.set(-1);
    EXPECT_THAT(heard, ElementsAre("a-1"));
}

TEST_F(ReactivePropertyTest, ChangesToSubscriptionsWhileNotifying) {
    // a removes b (not called afterwards) and adds itself again (first heard next change).
    a.then = [&](int) {
        // b comes after a in the calling order, so it has not been reached yet in this round. Its
        // removal must count at once, and the brief return in the next line must not bring it
        // back.
        sensitivity.unsubscribe(&b, &Watcher::onChanged);
        sensitivity.subscribe(&b, &Watcher::onChanged);
        sensitivity.unsubscribe(&b, &Watcher::onChanged);
        a.then = nullptr;
    };
    sensitivity.subscribe(&a, &Watcher::onChanged);
    sensitivity.subscribe(&b, &Watcher::onChanged);
    sensitivity.set(1);
    EXPECT_THAT(heard, ElementsAre("a1"));
    heard.clear();
    sensitivity.set(2);
    EXPECT_THAT(heard, ElementsAre("a2"));
    // Removing, adding and removing b leaves only a, with no leftover entry being counted.
    EXPECT_EQ(sensitivity.subscriberCount(), 1u);
}

TEST_F(ReactivePropertyTest, DestroyedSubscribersAreSkippedAndDropped) {
    auto gone = std::make_unique<Watcher>("gone");
    auto later = std::make_unique<Watcher>("later");
    // The property does not own its subscribers: the test destroys these two itself and never
    // unsubscribes them.
    sensitivity.subscribe(gone.get(), &Watcher::onChanged);
    sensitivity.subscribe(&a, &Watcher::onChanged);
    sensitivity.subscribe(later.get(), &Watcher::onChanged);
    gone.reset();
    // Destroyed by an earlier handler of the same change.
    a.then = [&](int) { later.reset(); };
    // One subscriber is already gone before this write, and a destroys the other during it.
    // Neither may be called, and both entries have to be gone from the count afterwards.
    sensitivity.set(1);
    EXPECT_THAT(heard, ElementsAre("a1"));
    EXPECT_EQ(sensitivity.subscriberCount(), 1u);
}

// A component subscriber, lost the way gameplay loses one.
class SensitivityReader : public Behaviour {
public:
    int reads = 0;
    void onSensitivity(float) { ++reads; }
};

TEST_F(ReactivePropertyTest, ADestroyedComponentIsNoLongerCalled) {
    resetGlobals();
    World world;
    ReactiveProperty<float> look{1.0f};
    auto* reader = world.createObject("Reader").addComponent<SensitivityReader>();
    look.subscribe(reader, &SensitivityReader::onSensitivity);
    look.set(2.0f);
    EXPECT_EQ(reader->reads, 1);
    Destroy(reader);
    // The world is stepped between Destroy and the next write. From here on reader must not be
    // used, so the test looks at the subscriber count and no longer at reads.
    world.step(1.0f / 60.0f);
    look.set(3.0f);
    EXPECT_EQ(look.subscriberCount(), 0u);
}

// Global because onName is a free function with no object to store into.
std::string lastName;
void onName(const std::string& s) {
    lastName = s;
}

TEST_F(ReactivePropertyTest, ClassTypesPassByReferenceAndCopiesTakeOnlyTheValue) {
    ReactiveProperty<std::string> name{"Kuzdra"};
    name.subscribe(&onName);
    // The copy starts with the same value but no subscribers, so onName stays attached to the
    // original alone.
    const ReactiveProperty<std::string> copy = name;
    EXPECT_EQ(copy.value(), "Kuzdra");
    EXPECT_EQ(copy.subscriberCount(), 0u);
    name.set("Trevik");
    EXPECT_EQ(lastName, "Trevik");
    name.unsubscribe(&onName);
    // The property does change here, but onName has been removed, so the last name it recorded
    // remains.
    name.set("x");
    EXPECT_EQ(lastName, "Trevik");
}

}  // namespace
}  // namespace kz
