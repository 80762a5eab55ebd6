/*
 * Pins down the order in which a parent state and its sub-state are created, updated, closed and
 * replaced. Parent and Pause write to one Log, and Stepper raises the step number before each
 * frame, so the text shows both who ran and when. Requests to open or replace take effect within a
 * step, whereas close() reaches the parent at once and leaves only the removal for the next step.
 */
#include "engine/game/SubState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/G.h"
#include "engine/input/KeyCode.h"
#include "support/Harness.h"

namespace {

using flx::G;
using flx::KeyCode;
using flx::test::Harness;

// Appends "<tag><step>" to a shared log on every update; steps are counted by the parent.
struct Log {
    int step = 0;
    std::string text;
    void add(const std::string& what) { text += what + std::to_string(step) + " "; }
};

struct Pause : flx::SubState {
    explicit Pause(Log& log) : log(log) {}
    // Refers to the log inside the parent, which must therefore outlive every create() and
    // update() of this pause.
    Log& log;
    bool sawEnter = false;
    void create() override { log.add("create"); }
    void update(double dt) override {
        log.add("sub");
        // Latches: once the press has been seen, later steps without it do not clear the flag.
        sawEnter = sawEnter || G::keys.justPressed(KeyCode::ENTER);
        SubState::update(dt);
    }
};

struct Parent : flx::State {
    Log log;
    std::shared_ptr<Pause> pause;
    int closeCalls = 0;
    void update(double dt) override {
        log.add("parent");
        // A persistent parent keeps updating under its pause, so without the subState() test a new
        // press would open another. openSubState() only asks here; the pause is created after this
        // update returns.
        if (G::keys.justPressed(KeyCode::ENTER) && !subState()) {
            pause = std::make_shared<Pause>(log);
            openSubState(pause);
        }
        State::update(dt);
    }
    // Counts the call and then lets the base class do the closing, so the tests can tell when
    // close() gets through and when a stale one does not.
    void closeSubState() override {
        ++closeCalls;
        State::closeSubState();
    }
};

struct Stepper {
    Harness& h;
    Parent& parent;
    void step() {
        // Raised before the frame runs, so that everything logged in it carries the new number.
        // Calling h.advance() directly would repeat the old one.
        ++parent.log.step;
        h.advance();
    }
};

TEST(SubStateTest, OpensAfterTheParentUpdateAndUpdatesInTheSameStepWithoutThePress) {
    Harness h([] { return std::make_shared<Parent>(); });
    auto& parent = *h.stateAs<Parent>();
    Stepper s{h, parent};
    h.press(KeyCode::ENTER);
    s.step();
    s.step();
    EXPECT_EQ(parent.log.text, "parent1 create1 sub1 sub2 ");
    EXPECT_FALSE(parent.pause->sawEnter) << "input is reset when the pause opens";
}

// close() runs the parent's closeSubState at once; the next step updates nobody; the parent's
// updates resume in the step after.
TEST(SubStateTest, CloseIsHandledAtOnceAndRemovedAtTheNextStep) {
    Harness h([] { return std::make_shared<Parent>(); });
    auto& parent = *h.stateAs<Parent>();
    Stepper s{h, parent};
    h.press(KeyCode::ENTER);
    s.step();
    // This extra handle keeps the pause alive after the parent lets go, so destroyed() and the
    // second close() can still be tried on it.
    auto pause = parent.pause;
    pause->close();
    EXPECT_EQ(parent.closeCalls, 1);
    EXPECT_EQ(parent.subState(), pause);
    parent.log.text.clear();
    s.step();
    EXPECT_EQ(parent.subState(), nullptr);
    EXPECT_TRUE(pause->destroyed());
    s.step();
    EXPECT_EQ(parent.log.text, "parent3 ");
    pause->close();  // a stale handle does nothing
    EXPECT_EQ(parent.closeCalls, 1);
}

TEST(SubStateTest, PersistentFlagsKeepTheParentUpdatingAndDrawing) {
    Harness h([] {
        auto p = std::make_shared<Parent>();
        // With this set, step 2 logs "parent2" ahead of "sub2", where the default parent logs
        // nothing while paused.
        p->persistentUpdate = true;
        return p;
    });
    auto& parent = *h.stateAs<Parent>();
    Stepper s{h, parent};
    h.press(KeyCode::ENTER);
    s.step();
    s.step();
    EXPECT_EQ(parent.log.text, "parent1 create1 sub1 parent2 sub2 ");
    EXPECT_TRUE(parent.pause->sawEnter) << "no input reset over a persistently updated parent";
}

TEST(SubStateTest, OpeningAnotherReplacesAndDestroysTheFirst) {
    Harness h([] { return std::make_shared<Parent>(); });
    auto& parent = *h.stateAs<Parent>();
    Stepper s{h, parent};
    h.press(KeyCode::ENTER);
    s.step();
    auto first = parent.pause;
    auto second = std::make_shared<Pause>(parent.log);
    // Asked for from outside an update while the first is still open; the swap happens in the step
    // that follows.
    parent.openSubState(second);
    s.step();
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(parent.subState(), second);
    EXPECT_EQ(second->parentState(), &parent);
}

} // namespace
