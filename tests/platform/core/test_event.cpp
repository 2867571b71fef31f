/*
 * Exercises Event through handlers that append a tag and the argument to one shared list, so an
 * expectation reads as the exact order of calls. The fixture's invoke helper clears that list,
 * fires the event and returns what was recorded. The tests go from plain ordering and removal to
 * handlers that change, re-enter or destroy the event while it runs, then to listeners that die
 * before their turn. One test counts allocations instead of reading the list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/globals.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "tests/platform/core/hook_recorder.h"
#include "tests/platform/render/gl/allocation_counter.h"

namespace kz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared by the listeners, Plain and the free functions. It outlives each test, so the fixture's
// constructor empties it.
std::vector<std::string> calls;

// An engine object with two handlers; `then` runs after onA records its call.
class Listener : public Object {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    std::function<void()> then;

    void onA(int v) {
        calls.push_back(name_ + ".a" + std::to_string(v));
        // Calling an empty std::function throws, so a listener without a hook has to be skipped
        // here.
        if (then) then();
    }
    void onB(int v) { calls.push_back(name_ + ".b" + std::to_string(v)); }

private:
    std::string name_;
};

// Not an engine object: nothing can tell when it goes, so it is always called.
struct Plain {
    void on(int v) { calls.push_back("plain" + std::to_string(v)); }
};

void freeHandler(int v) {
    calls.push_back("free" + std::to_string(v));
}
void otherFreeHandler(int v) {
    calls.push_back("other" + std::to_string(v));
}

class EventTest : public ::testing::Test {
protected:
    EventTest() { calls.clear(); }
    // Returns a copy, so a later invoke does not alter a result already taken. Clearing first
    // keeps the calls of earlier invokes out of it.
    std::vector<std::string> invoke(int v) {
        calls.clear();
        event.invoke(v);
        return calls;
    }

    Event<int> event;
    // Members are destroyed in reverse order, so both listeners go before the event that may still
    // list them.
    Listener a{"a"}, b{"b"};
};

TEST_F(EventTest, HandlersRunInSubscriptionOrder) {
    Plain plain;
    event.add(&b, &Listener::onA);
    event.add(freeHandler);
    event.add(&a, &Listener::onB);
    event.add(&plain, &Plain::on);
    event.add(&a, &Listener::onA);
    EXPECT_EQ(event.size(), 5u);
    // The subscriptions mix two members of one object, a free function and a plain object; none of
    // these kinds is grouped or moved ahead of the others.
    EXPECT_THAT(invoke(3), ElementsAre("b.a3", "free3", "a.b3", "plain3", "a.a3"));
    EXPECT_THAT(invoke(4), ElementsAre("b.a4", "free4", "a.b4", "plain4", "a.a4"));
}

TEST_F(EventTest, ArgumentsReachEveryHandler) {
    struct Sink : Object {
        std::vector<std::string> got;
        void on(const std::string& s, float f) { got.push_back(s + std::to_string(static_cast<int>(f))); }
    } first, second;
    Event<const std::string&, float> named;
    named.add(&first, &Sink::on);
    named.add(&second, &Sink::on);
    // Both sinks must see the full string, so the first handler may not consume the argument. The
    // literal becomes a temporary string that lives until invoke returns.
    named.invoke("hp", 3.0f);
    EXPECT_THAT(first.got, ElementsAre("hp3"));
    EXPECT_THAT(second.got, ElementsAre("hp3"));
}

TEST_F(EventTest, RemovalIsByTheSameObjectAndMember) {
    event.add(&a, &Listener::onA);
    event.add(&a, &Listener::onB);
    event.add(&b, &Listener::onA);
    event.add(freeHandler);

    // b is subscribed, but with onA. A removal that matched the object alone would wrongly take
    // that entry out.
    event.remove(&b, &Listener::onB);  // never added
    event.remove(otherFreeHandler);
    // Removing something that was never added is harmless and leaves the four entries in place.
    EXPECT_EQ(event.size(), 4u);

    event.remove(&a, &Listener::onA);
    EXPECT_THAT(invoke(1), ElementsAre("a.b1", "b.a1", "free1")) << "same object, other member stays";
    event.remove(freeHandler);
    EXPECT_THAT(invoke(2), ElementsAre("a.b2", "b.a2"));
    event.removeAll();
    EXPECT_TRUE(event.empty());
    EXPECT_THAT(invoke(3), IsEmpty());
}

TEST_F(EventTest, RemovingADuplicateTakesTheLatestSubscription) {
    event.add(&a, &Listener::onA);
    event.add(&b, &Listener::onA);
    event.add(&a, &Listener::onA);
    EXPECT_THAT(invoke(1), ElementsAre("a.a1", "b.a1", "a.a1"));
    // The list is a, b, a. Taking out the last entry leaves a, b; taking out the first would leave
    // b, a, which the next expectation would catch.
    event.remove(&a, &Listener::onA);
    EXPECT_THAT(invoke(2), ElementsAre("a.a2", "b.a2"));
    event.remove(&a, &Listener::onA);
    EXPECT_THAT(invoke(3), ElementsAre("b.a3"));
}

TEST_F(EventTest, ChangesWhileInvokingFollowTheirRules) {
    Listener c{"c"}, d{"d"};
    event.add(&a, &Listener::onA);
    event.add(&b, &Listener::onA);
    event.add(&c, &Listener::onA);
    // During the first invoke a drops c before its turn and adds d, then b drops itself after
    // recording its call. That leaves a and d for the second invoke.
    a.then = [&] {
        event.remove(&c, &Listener::onA);  // has not run yet: skipped
        event.add(&d, &Listener::onA);     // waits for the next invoke
    };
    b.then = [&] { event.remove(&b, &Listener::onA); };  // removes itself
    EXPECT_THAT(invoke(1), ElementsAre("a.a1", "b.a1"));
    // Left in place, the hook would add d again during the second invoke and the final size would
    // be 3.
    a.then = nullptr;
    EXPECT_THAT(invoke(2), ElementsAre("a.a2", "d.a2"));
    EXPECT_EQ(event.size(), 2u);
}

TEST_F(EventTest, RemoveAllWhileInvokingStopsTheRest) {
    event.add(&a, &Listener::onA);
    event.add(&b, &Listener::onA);
    // b is still waiting for its turn when the list is emptied, so its call must not happen.
    a.then = [&] { event.removeAll(); };
    EXPECT_THAT(invoke(1), ElementsAre("a.a1"));
    EXPECT_TRUE(event.empty());
}

TEST_F(EventTest, AHandlerMayInvokeTheEventAgain) {
    event.add(&a, &Listener::onA);
    event.add(&b, &Listener::onA);
    int depth = 0;
    // The counter limits the removal and the nested invoke to the first call of a. The nested run
    // records a.a9 and finds b already removed; the outer run then resumes and must skip b as
    // well.
    a.then = [&] {
        if (depth++ == 0) {
            event.remove(&b, &Listener::onA);
            event.invoke(9);
        }
    };
    EXPECT_THAT(invoke(1), ElementsAre("a.a1", "a.a9"));
    EXPECT_EQ(event.size(), 1u);
}

TEST_F(EventTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
    auto gone = std::make_unique<Listener>("gone");
    event.add(gone.get(), &Listener::onA);
    event.add(&a, &Listener::onA);
    // The event still holds the subscription at this point. The next invoke has to notice that the
    // object is gone without calling into it, and also drops the entry, which brings the size to
    // 1.
    gone.reset();
    EXPECT_THAT(invoke(1), ElementsAre("a.a1"));
    EXPECT_EQ(event.size(), 1u);

    // A listener destroyed by an earlier handler of the same invoke.
    auto later = std::make_unique<Listener>("later");
    event.add(later.get(), &Listener::onA);
    // a was subscribed earlier, so its hook destroys the other listener while the invoke is still
    // on its way there. Checking liveness once at the start of the invoke would not be enough.
    a.then = [&] { later.reset(); };
    EXPECT_THAT(invoke(2), ElementsAre("a.a2"));
}

TEST_F(EventTest, AHandlerMayDestroyTheEvent) {
    // Directly, and from an invoke nested in another: the outer one must not go on either.
    for (const bool nested : {false, true}) {
        auto owned = std::make_unique<Event<int>>();
        // The event is fired through a plain pointer because `owned` becomes null in the middle of
        // the call.
        Event<int>* raw = owned.get();
        raw->add(&a, &Listener::onA);
        raw->add(&b, &Listener::onA);
        int depth = 0;
        // With nested false, the first call of a destroys the event. With nested true, that call
        // fires the event again and the inner call of a destroys it, giving a.a1 and a.a2. In both
        // cases b must stay silent, since the list that holds it no longer exists.
        a.then = [&] {
            if (nested && depth++ == 0)
                raw->invoke(2);
            else
                owned.reset();
        };
        calls.clear();
        raw->invoke(1);
        EXPECT_EQ(owned, nullptr);
        const std::vector<std::string> expected =
            nested ? std::vector<std::string>{"a.a1", "a.a2"} : std::vector<std::string>{"a.a1"};
        EXPECT_EQ(calls, expected) << "nested " << nested;
    }
}

// Counts what it hears without allocating.
struct Tally : Object {
    int heard = 0;
    void on(int v) { heard += v; }
};
int freeTally = 0;
void tallyFree(int v) {
    freeTally += v;
}

TEST_F(EventTest, InvokingAllocatesNothing) {
    Tally first, second;
    int captured = 0;
    Event<int> tallies;
    tallies.add(&first, &Tally::on);
    tallies.add(tallyFree);
    tallies.add(&second, &Tally::on);
    // Too big for std::function's inline buffer: a copy of it would allocate.
    tallies.add([&captured, &first, &second, &tallies](int v) { captured += v + (&first != &second) - tallies.empty(); });
    // A handler that changes the list: marking it must not allocate either.
    tallies.add([&](int v) {
        // Runs last in the list, so `second` has already heard the 2 when it is removed and misses
        // only the 3.
        if (v == 2) tallies.remove(&second, &Tally::on);
    });
    freeTally = 0;
    // Counting starts after the subscriptions are made, since adding handlers may allocate.
    test::startCountingAllocations();
    tallies.invoke(1);
    tallies.invoke(2);
    tallies.invoke(3);
    // Counting stops before the expectations, whose own allocations would otherwise be included.
    const long allocations = test::stopCountingAllocations();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(first.heard, 6);
    EXPECT_EQ(second.heard, 3) << "removed during the second invoke, after it ran";
    EXPECT_EQ(freeTally, 6);
    // Each call adds v plus 1, because the two tallies have different addresses and the event is
    // not empty: 2 + 3 + 4 = 9.
    EXPECT_EQ(captured, 9);
}

// A component listener, gone the way gameplay loses one: Destroy, then the frame ends.
class ListeningComponent : public Behaviour {
public:
    int heard = 0;
    void onHeard(int) { ++heard; }
};

TEST_F(EventTest, HandlersOfDestroyedComponentsAreSkipped) {
    // Puts the process-wide clock and other global state back to their starting values before a
    // world runs on them.
    resetGlobals();
    World world;
    auto* listener = world.createObject("L").addComponent<ListeningComponent>();
    event.add(listener, &ListeningComponent::onHeard);
    event.add(&a, &Listener::onA);
    // Destroy only schedules the removal. The component can still be called and read until the
    // world's step ends the frame.
    Destroy(listener);
    event.invoke(1);
    EXPECT_EQ(listener->heard, 1) << "still there until the frame ends";
    world.step(1.0f / 60.0f);
    // The step has freed the component, so `listener` must not be read from here on; the event
    // skips and drops its entry.
    EXPECT_THAT(invoke(2), ElementsAre("a.a2"));
    EXPECT_EQ(event.size(), 1u);
}

}  // namespace
}  // namespace kz
