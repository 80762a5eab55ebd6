/*
 * Checks how a group stores its members and passes calls on to them. Removing a member leaves an
 * empty slot unless splicing is asked for, and adding, inserting and sorting all have to deal with
 * such slots. Walks must stay correct while their callback changes the group. The small probe
 * objects log their updates and draws, so order and skipped calls can be read from one string.
 */
#include "engine/core/Group.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Object.h"

namespace {

using flx::Group;
using flx::Object;

// Records its updates and draws into a shared log, tagged with its ID.
struct Probe : Object {
    // A null log is allowed and turns the recording off.
    explicit Probe(int id, std::string* log = nullptr, double y = 0) : Object(0, y), log(log) { ID = id; }
    std::string* log;
    // Points at the list used in the last draw and does not own it, so that list has to outlive
    // the check.
    const std::vector<flx::Camera*>* drawnOn = nullptr;
    void update(double) override {
        if (log) log->append("u").append(std::to_string(ID));
    }
    void draw() override {
        // Has to be asked during the draw, since the cameras inherited from a group are in force
        // only while that group draws.
        drawnOn = &drawCameras();
        if (log) log->append("d").append(std::to_string(ID));
    }
};

std::shared_ptr<Probe> probe(int id, std::string* log = nullptr, double y = 0) {
    return std::make_shared<Probe>(id, log, y);
}

TEST(GroupTest, AddFillsTheFirstHoleAndIgnoresMembersAlreadyHeld) {
    flx::TypedGroup<Probe> g;
    auto a = probe(1), b = probe(2), c = probe(3), d = probe(4);
    g.add(a);
    g.add(b);
    g.add(c);
    g.remove(a);  // hole at 0
    g.remove(b);  // hole at 1
    // Both removals left their slots behind, so the length is still 3.
    EXPECT_EQ(g.length(), 3u);
    EXPECT_EQ(g.add(d), d);
    EXPECT_EQ(g.members[0], d);
    g.add(c);  // already held: stays at 2, nothing appended
    EXPECT_EQ(g.length(), 3u);
    EXPECT_EQ(g.members[2], c);
    // With splicing the slot goes too, and the length drops to 2.
    EXPECT_EQ(g.remove(c, true), c);
    EXPECT_EQ(g.length(), 2u);
    EXPECT_EQ(g.remove(c), nullptr);
}

TEST(GroupTest, InsertFillsAHoleAtThePositionElseShifts) {
    flx::TypedGroup<Probe> g;
    auto a = probe(1), b = probe(2), c = probe(3), d = probe(4);
    g.add(a);
    g.add(b);
    g.remove(a);
    g.insert(0, c);  // fills the hole
    ASSERT_EQ(g.length(), 2u);
    EXPECT_EQ(g.members[0], c);
    // Slot 1 is taken by b, so it moves up to 2.
    g.insert(1, d);  // before b
    ASSERT_EQ(g.length(), 3u);
    EXPECT_EQ(g.members[1], d);
    EXPECT_EQ(g.members[2], b);
    g.insert(99, a);  // past the end: appended
    EXPECT_EQ(g.members.back(), a);
}

TEST(GroupTest, UpdateAndDrawHonourTheFlags) {
    std::string log;
    Group g;
    auto on = probe(1, &log), inactive = probe(2, &log), hidden = probe(3, &log), gone = probe(4, &log);
    inactive->active = false;
    hidden->visible = false;
    gone->exists = false;
    for (auto& p : {on, inactive, hidden, gone}) g.add(p);
    g.update(0.1);
    g.draw();
    // An inactive member is still drawn and a hidden one still updated. The one that does not
    // exist gets neither call.
    EXPECT_EQ(log, "u1u3d1d2");
}

// Removing the visited member with splicing must not make the walk skip the one after it.
TEST(GroupTest, RemovalWhileWalkingVisitsEveryOtherMember) {
    for (const bool splice : {false, true}) {
        flx::TypedGroup<Probe> g;
        for (int i = 0; i < 5; ++i) g.add(probe(i));
        std::string visited;
        g.forEachAlive([&](const std::shared_ptr<Probe>& m) {
            visited += std::to_string(m->ID);
            // Splicing out member 1 moves member 2 into its index, so the walk must not simply go
            // on to the next index.
            if (m->ID == 1 || m->ID == 2) g.remove(m, splice);
            if (m->ID == 3) g.remove(g.members.front(), splice);  // an already visited one
        });
        EXPECT_EQ(visited, "01234") << "splice " << splice;
        // Members 0, 1 and 2 were removed in both modes, which leaves 3 and 4.
        EXPECT_EQ(g.countLiving(), 2);
    }
}

TEST(GroupTest, InsertWhileWalkingNeitherRepeatsNorSkips) {
    flx::TypedGroup<Probe> g;
    for (int i = 0; i < 3; ++i) g.add(probe(i));
    std::string visited;
    g.forEach([&](const std::shared_ptr<Probe>& m) {
        visited += std::to_string(m->ID);
        // Everything moves up by one, so member 1 now sits at index 2. A walk that just went on to
        // index 2 would visit it twice.
        if (m->ID == 1) g.insert(0, probe(9));  // before the walk position: not visited
    });
    EXPECT_EQ(visited, "012");
    EXPECT_EQ(g.members[0]->ID, 9);
}

TEST(GroupTest, SortIsStableAndPutsHolesLast) {
    flx::TypedGroup<Probe> g;
    g.add(probe(1, nullptr, 5));
    g.add(probe(2, nullptr, 7));
    g.add(probe(3, nullptr, 5));
    g.add(probe(4, nullptr, 9));
    g.remove(g.members[1]);  // hole
    // The values 5, hole, 5, 9 become 9, 5, 5, hole: the empty slot goes last even in descending
    // order.
    g.sort(flx::Sort::byY, flx::Sort::DESCENDING);
    ASSERT_EQ(g.length(), 4u);
    EXPECT_EQ(g.members[0]->ID, 4);
    EXPECT_EQ(g.members[1]->ID, 1);  // equal y keep their order
    EXPECT_EQ(g.members[2]->ID, 3);
    EXPECT_EQ(g.members[3], nullptr);
}

TEST(GroupTest, MembersInheritTheNearestGroupCameras) {
    flx::Camera hud;
    Group outer, inner;
    auto own = probe(1), plain = probe(2), nested = probe(3);
    flx::Camera mine;
    own->cameras = {&mine};
    outer.cameras = {&hud};
    // The group lives on the stack, so the shared pointer gets a deleter that does nothing. The
    // default one would delete a local variable.
    auto innerPtr = std::shared_ptr<Group>(&inner, [](Group*) {});
    inner.add(nested);
    outer.add(own);
    outer.add(plain);
    outer.add(innerPtr);
    outer.draw();
    EXPECT_EQ(own->drawnOn->front(), &mine);
    EXPECT_EQ(plain->drawnOn->front(), &hud);
    // The inner group has no cameras of its own, so those of the outer group pass through it.
    EXPECT_EQ(nested->drawnOn->front(), &hud);
    // The inherited list is a static shared by all objects. Left set, it would leak into objects
    // drawn later outside this group.
    EXPECT_EQ(flx::Basic::inheritedCameras, nullptr);
}

TEST(GroupTest, DestroyCascadesAndKillReviveReachMembers) {
    Group g;
    auto a = probe(1), b = probe(2);
    g.add(a);
    g.add(b);
    g.kill();
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(b->exists);
    EXPECT_EQ(g.getFirstAlive(), nullptr);
    g.revive();
    EXPECT_TRUE(a->exists && a->alive && g.exists);
    EXPECT_EQ(g.getFirstAlive(), a);
    g.destroy();
    EXPECT_TRUE(a->destroyed());
    EXPECT_TRUE(b->destroyed());
    EXPECT_EQ(g.length(), 0u);
    // An empty group answers -1 and not 0, so the result cannot be used as a plain count.
    EXPECT_EQ(g.countLiving(), -1);
}

} // namespace
