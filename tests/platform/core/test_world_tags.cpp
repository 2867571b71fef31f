/*
 * Checks that looking objects up by tag gives the shown objects in hierarchy order, whatever was
 * changed since the last lookup. Table cases build small trees and return the result expected by
 * hand; the loop after them compares it with both lookup calls and with a plain walk of the tree.
 * A last test takes 600 random steps and compares the lookup with the same walk after each one.
 * Most cases query between building and changing, because only an index that was already filled
 * can go stale.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "tests/platform/core/hook_recorder.h"

namespace kz {
namespace {

using ::testing::ElementsAreArray;

// What a walk of the whole tree answers: the index must agree with it.
std::vector<GameObject*> walked(const World& world, std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : world.allObjects())
        if (go->activeInHierarchy() && go->compareTag(tag)) out.push_back(go);
    return out;
}

// The object is created first and tagged afterwards, so it moves from "Untagged" to "T". A null
// parent makes it a root.
GameObject& tagged(World& world, const char* name, Transform* parent = nullptr) {
    GameObject& go = world.createObject(name, parent);
    go.setTag("T");
    return go;
}

class WorldTags : public test::WorldTest {};

// `run` gets an empty world and returns pointers into it, so the result is good only while that
// world lives.
struct TagCase {
    const char* name;
    // Builds the objects (querying between changes, so a stale index shows) and
    // returns what "T" should find, in order.
    std::function<std::vector<GameObject*>(World&)> run;
};

TEST_F(WorldTags, FindsShownObjectsInHierarchyOrder) {
    const TagCase cases[] = {
        {"a child made later sorts under its parent",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& b = tagged(w, "B");
             w.findWithTag("T");
             // Made last but expected second: C sits under A, so it comes before the root B.
             GameObject& c = tagged(w, "C", &a.transform());
             return std::vector{&a, &c, &b};
         }},
        {"a root made after a query comes last",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             tagged(w, "Child", &a.transform());
             w.findWithTag("T");
             GameObject& b = tagged(w, "B");
             // The child's reference was not kept above, so it is fetched back through its parent.
             return std::vector{&a, &a.transform().getChild(0)->gameObject(), &b};
         }},
        {"reparented moves with its new parent",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& b = tagged(w, "B");
             GameObject& c = tagged(w, "C", &a.transform());
             w.findWithTag("T");
             // A takes C along. The order A, C, B becomes B, A, C.
             a.transform().setParent(&b.transform());
             return std::vector{&b, &a, &c};
         }},
        {"unparented becomes the last root",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& c = tagged(w, "C", &a.transform());
             GameObject& b = tagged(w, "B");
             w.findWithTag("T");
             c.transform().setParent(nullptr);
             return std::vector{&a, &b, &c};
         }},
        {"sibling moved to the front",
         [](World& w) {
             GameObject& p = w.createObject("P");
             GameObject& x = tagged(w, "X", &p.transform());
             GameObject& y = tagged(w, "Y", &p.transform());
             w.findWithTag("T");
             // P has no tag and stays out of the result, but the order of its children still
             // decides the order of the matches.
             y.transform().setSiblingIndex(0);
             return std::vector{&y, &x};
         }},
        {"a hidden parent hides its children; shown, they come back in place",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& c = tagged(w, "C", &a.transform());
             GameObject& b = tagged(w, "B");
             a.setActive(false);
             // Only A was switched off. C is hidden through its parent, which leaves B.
             EXPECT_THAT(w.findGameObjectsWithTag("T"), ElementsAreArray({&b}));
             a.setActive(true);
             return std::vector{&a, &c, &b};
         }},
        {"a hidden child alone",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& c = tagged(w, "C", &a.transform());
             c.setActive(false);
             return std::vector{&a};
         }},
        {"destroyed now and at the end of the frame",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& b = tagged(w, "B");
             GameObject& c = tagged(w, "C");
             GameObject& d = tagged(w, "D", &c.transform());
             GameObject& e = tagged(w, "E");
             w.findWithTag("T");
             w.destroyImmediate(b);
             // Unlike destroyImmediate, this waits for the end of the frame, so C and its child D
             // must still be found until the step below.
             Destroy(&c);
             EXPECT_THAT(w.findGameObjectsWithTag("T"), ElementsAreArray({&a, &c, &d, &e}))
                 << "a pending destroy is still found";
             // A step of zero length ends the frame without letting time pass. D goes together
             // with its parent C.
             w.step(0.0f);
             return std::vector{&a, &e};
         }},
        {"retagged back keeps its hierarchy place",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& b = tagged(w, "B");
             w.findWithTag("T");
             a.setTag("Other");
             // The first match moves on to B while A is away. Once A is back it must be first
             // again, not appended after B.
             EXPECT_EQ(w.findWithTag("T"), &b);
             EXPECT_EQ(w.findWithTag("Other"), &a);
             a.setTag("T");
             EXPECT_EQ(w.findWithTag("Other"), nullptr);
             return std::vector{&a, &b};
         }},
        {"kept on load leaves its parent for the last root",
         [](World& w) {
             GameObject& a = tagged(w, "A");
             GameObject& c = tagged(w, "C", &a.transform());
             GameObject& b = tagged(w, "B");
             w.findWithTag("T");
             // C can't stay under A, so it becomes a root behind B, just as if its parent had been
             // set to null.
             c.keepOnLoad();
             return std::vector{&a, &b, &c};
         }},
        {"cleared, then made again",
         [](World& w) {
             tagged(w, "A");
             w.findWithTag("T");
             // References to earlier objects are dead from here on, so the result names only the
             // new B.
             w.clear();
             GameObject& b = tagged(w, "B");
             return std::vector{&b};
         }},
        {"nothing with the tag", [](World& w) {
             w.createObject("Plain");
             // The type is spelled out because an empty brace list gives nothing to deduce it
             // from.
             return std::vector<GameObject*>{};
         }},
    };
    for (const TagCase& k : cases) {
        // A fresh world for each case, so nothing tagged by one case can turn up in the next.
        World world;
        const std::vector<GameObject*> expected = k.run(world);
        EXPECT_THAT(world.findGameObjectsWithTag("T"), ElementsAreArray(expected)) << k.name;
        EXPECT_EQ(world.findWithTag("T"), expected.empty() ? nullptr : expected.front()) << k.name;
        // Guards the table itself: a wrong hand-written order would disagree with the walk.
        EXPECT_EQ(world.findGameObjectsWithTag("T"), walked(world, "T")) << k.name;
    }
}

TEST_F(WorldTags, ObjectsStartUntagged) {
    GameObject& plain = world.createObject("Plain");
    EXPECT_EQ(plain.tag(), "Untagged");
    EXPECT_EQ(world.findWithTag("Untagged"), &plain);
    plain.setTag("Untagged");
    EXPECT_THAT(world.findGameObjectsWithTag("Untagged"), ElementsAreArray({&plain}))
        << "setting the same tag again does not index it twice";
}

// Random edits against the walk the index replaced: any stale order shows.
TEST_F(WorldTags, AgreesWithAWalkThroughRandomEdits) {
    // The fixed seed gives the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 rng(7);
    const char* tags[] = {"A", "B", "Untagged"};
    std::vector<GameObject*> live;
    auto pick = [&]() -> GameObject& { return *live[rng() % live.size()]; };
    for (int i = 0; i < 600; ++i) {
        // Draws 0 to 6. With fewer than four objects the step creates one whatever was drawn, so
        // the other edits have something to work on.
        const unsigned op = live.empty() ? 0 : rng() % 7;
        if (op == 0 || live.size() < 4) {
            Transform* parent = !live.empty() && rng() % 2 ? &pick().transform() : nullptr;
            live.push_back(&world.createObject("o", parent));
        } else if (op == 1) {
            pick().setTag(tags[rng() % 3]);
        } else if (op == 2) {
            Transform* parent = rng() % 3 ? &pick().transform() : nullptr;
            Transform& child = pick().transform();
            // An object can't go under itself or under its own descendant, as that would close a
            // loop in the tree. Such draws are skipped.
            if (!parent || (parent != &child && !parent->isChildOf(child))) child.setParent(parent);
        } else if (op == 3) {
            pick().transform().setSiblingIndex(static_cast<int>(rng() % 4));
        } else if (op == 4) {
            GameObject& go = pick();
            go.setActive(!go.activeSelf());
        } else if (op == 5 && live.size() > 8) {
            world.destroyImmediate(pick());
            // Destroying takes the children along too, so the list is read again; otherwise pick()
            // could return a dangling pointer.
            live = world.allObjects();
        } else {
            // Reached by 6, and by 5 while there are eight objects or fewer.
            world.findWithTag(tags[rng() % 3]);
        }
        for (const char* tag : tags) ASSERT_EQ(world.findGameObjectsWithTag(tag), walked(world, tag)) << "op " << i;
    }
}

}  // namespace
}  // namespace kz
