/*
 * Drives a game through the Harness and checks its frame loop: how elapsed time becomes fixed
 * steps of 1/120 s or one variable step, how input is spread over the steps, and when a state
 * switch takes effect. advance() feeds frames of a given length; the states record what they see
 * in update(), and the tests read that back through stateAs(). Keys, cameras and timers are
 * reached through the global G, and a switch resets them.
 */
#include "engine/game/Game.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "engine/input/ActionDigital.h"
#include "engine/G.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Timer.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"
#include "support/Harness.h"

namespace {

using flx::G;
using flx::KeyCode;
using flx::test::Harness;

// Counts its updates and records what it reads each update.
struct CountingState : flx::State {
    int creates = 0;
    int updates = 0;
    std::vector<double> elapsed;
    flx::ActionDigital accept{"accept"};
    std::vector<bool> acceptSeen;
    std::vector<bool> enterJustPressed;
    std::function<void(CountingState&)> onUpdate;

    CountingState() { accept.addKey(KeyCode::ENTER, flx::InputState::JUST_PRESSED); }
    void create() override { ++creates; }
    void update(double dt) override {
        ++updates;
        elapsed.push_back(dt);
        acceptSeen.push_back(accept.check());
        enterJustPressed.push_back(G::keys.justPressed(KeyCode::ENTER));
        State::update(dt);
        // Runs last, so the hook finds this update already counted and recorded.
        if (onUpdate) onUpdate(*this);
    }
};

flx::StateFactory counting() {
    return [] { return std::make_shared<CountingState>(); };
}

TEST(GameTest, CreatingTheGameCreatesTheFirstStateAtOnce) {
    Harness h(counting());
    auto* s = h.stateAs<CountingState>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->creates, 1);
    // Nothing has been advanced yet: create() has run inside the Harness constructor, and update()
    // has not.
    EXPECT_EQ(s->updates, 0);
    EXPECT_EQ(G::game, &h.game());
    EXPECT_TRUE(G::fixedTimestep);
}

// A row feeds `frames` frames of `frameSeconds` each. The expected count is the total time times
// 120: three frames of 1/30 s make 0.1 s, or 12 steps.
struct StepCase {
    double frameSeconds;
    int frames;
    int expectedUpdates;
};

class FixedStepCounts : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepCounts, StepsCoverTheElapsedTime) {
    Harness h(counting());
    h.advance(GetParam().frames, GetParam().frameSeconds);
    auto* s = h.stateAs<CountingState>();
    EXPECT_EQ(s->updates, GetParam().expectedUpdates);
    // A step is given the fixed length whatever the frame's length was. It is the same constant
    // expression, so exact comparison holds.
    for (double dt : s->elapsed) EXPECT_EQ(dt, 1.0 / 120);
}

INSTANTIATE_TEST_SUITE_P(GameTest, FixedStepCounts,
                         ::testing::Values(StepCase{1.0 / 120, 10, 10},  // one step per frame
                                           StepCase{1.0 / 60, 10, 20},   // a 60 cap: two steps per frame
                                           StepCase{1.0 / 240, 10, 5},   // zero or one step per frame
                                           StepCase{1.0 / 30, 3, 12},
                                           // a stall catches up at most 0.1 s
                                           StepCase{1.0, 1, 12}));

TEST(GameTest, VariableStepRunsOneClampedUpdatePerFrame) {
    Harness h(counting());
    G::fixedTimestep = false;
    h.advance(1, 0.05);
    h.advance(1, 0.5);
    auto* s = h.stateAs<CountingState>();
    ASSERT_EQ(s->updates, 2);
    EXPECT_DOUBLE_EQ(s->elapsed[0], 0.05);
    // 0.5 s is over the limit, so the update is given G::maxElapsed instead.
    EXPECT_DOUBLE_EQ(s->elapsed[1], G::maxElapsed);
}

// What each step sees of one input, from the device's state and from actions bound to it:
// 'J' just pressed, 'H' held, 'R' just released, '.' up.
struct TimedInputState : flx::State {
    enum class Device { Key, Mouse, Gamepad };
    explicit TimedInputState(Device device) : device(device) {
        using flx::InputState;
        // Three actions watch the same button, one for each trigger, so that together they yield
        // the same letter as asking the device directly.
        for (auto [action, trigger] : {std::pair{&onPress, InputState::JUST_PRESSED}, {&whileHeld, InputState::PRESSED},
                                       {&onRelease, InputState::JUST_RELEASED}}) {
            // The mouse case also binds the key here, but update() records no actions for it.
            if (device == Device::Gamepad) {
                action->addGamepad(flx::Gamepad::A, trigger);
            } else {
                action->addKey(KeyCode::ENTER, trigger);
            }
        }
    }
    void update(double dt) override {
        seen += seenOf(device == Device::Key     ? G::keys.justPressed(KeyCode::ENTER)
                       : device == Device::Mouse ? G::mouse.justPressed()
                                                 : G::gamepads.getByID(0)->justPressed(flx::Gamepad::A),
                       device == Device::Key     ? G::keys.justReleased(KeyCode::ENTER)
                       : device == Device::Mouse ? G::mouse.justReleased()
                                                 : G::gamepads.getByID(0)->justReleased(flx::Gamepad::A),
                       device == Device::Key     ? G::keys.pressed(KeyCode::ENTER)
                       : device == Device::Mouse ? G::mouse.pressed()
                                                 : G::gamepads.getByID(0)->pressed(flx::Gamepad::A));
        if (device != Device::Mouse) {
            // Read twice: a second read in the same step gives the same answer.
            actions += seenOf(onPress.check() && onPress.check(), onRelease.check(), whileHeld.check());
        }
        State::update(dt);
    }
    static char seenOf(bool justPressed, bool justReleased, bool held) {
        // The order matters: a step that reports both just pressed and held has to count as 'J'.
        return justPressed ? 'J' : justReleased ? 'R' : held ? 'H' : '.';
    }
    Device device;
    flx::ActionDigital onPress, whileHeld, onRelease;
    std::string seen, actions;
};

struct InputTiming {
    const char* name;
    double frameSeconds;  // 1/60: the lowest cap, two steps per drawn frame
    // Frames count from 0, and the event is sent before that frame is advanced.
    int pressBeforeFrame;
    int releaseBeforeFrame;  // the same frame: both arrive between two steps
    const char* seenPerStep;
};

class InputTimings : public ::testing::TestWithParam<std::tuple<InputTiming, TimedInputState::Device>> {};

// Every press is seen once, in one step, and its release in a later step, however short the press
// and however many steps a drawn frame runs.
TEST_P(InputTimings, EveryPressIsSeenOnceAndEveryReleaseAfterIt) {
    const auto& [timing, device] = GetParam();
    Harness h([device = device] { return std::make_shared<TimedInputState>(device); });
    // Must happen before the first frame, because update() dereferences gamepad 0 at once.
    if (device == TimedInputState::Device::Gamepad) h.connectGamepad();
    const auto send = [&](bool down) {
        switch (device) {
        case TimedInputState::Device::Key: down ? h.press(KeyCode::ENTER) : h.release(KeyCode::ENTER); break;
        case TimedInputState::Device::Mouse: down ? h.mouseDown() : h.mouseUp(); break;
        case TimedInputState::Device::Gamepad: down ? h.pressButton(0, flx::Gamepad::A) : h.releaseButton(0, flx::Gamepad::A); break;
        }
    };
    // The expected string has one letter per step, so its length decides how long to run:
    // "..JR...." is eight steps, or four frames of 1/60 s.
    const int steps = static_cast<int>(std::string(timing.seenPerStep).size());
    // 1/60 s is about 0.0167 and gives two steps, 1/120 s about 0.0083 and gives one.
    const int stepsPerFrame = timing.frameSeconds > 1.0 / 100 ? 2 : 1;
    for (int frame = 0; frame * stepsPerFrame < steps; ++frame) {
        // The press is sent first, so a tap with both events before the same frame arrives in the
        // right order.
        if (frame == timing.pressBeforeFrame) send(true);
        if (frame == timing.releaseBeforeFrame) send(false);
        h.advance(1, timing.frameSeconds);
    }
    auto* s = h.stateAs<TimedInputState>();
    EXPECT_EQ(s->seen, timing.seenPerStep) << timing.name;
    if (device != TimedInputState::Device::Mouse) {
        EXPECT_EQ(s->actions, timing.seenPerStep) << timing.name;
    }
}

// Six timings on three devices make 18 cases. At a cap of 60, frame 1 covers steps 2 and 3. A tap
// sent whole before it shows 'J' in step 2, and its release is held back to step 3: "..JR....". If
// the release comes before frame 2, step 3 still sees 'H' and step 4 the 'R': "..JHR...".
INSTANTIATE_TEST_SUITE_P(
    GameTest, InputTimings,
    ::testing::Combine(::testing::Values(InputTiming{"tap inside one step", 1.0 / 120, 1, 1, ".JR.."},
                                         InputTiming{"tap across two steps", 1.0 / 120, 1, 2, ".JR.."},
                                         InputTiming{"hold", 1.0 / 120, 1, 4, ".JHHR."},
                                         InputTiming{"cap 60: tap inside one step", 1.0 / 60, 1, 1, "..JR...."},
                                         InputTiming{"cap 60: tap across two frames", 1.0 / 60, 1, 2, "..JHR..."},
                                         InputTiming{"cap 60: hold", 1.0 / 60, 1, 3, "..JHHHR."}),
                       ::testing::Values(TimedInputState::Device::Key, TimedInputState::Device::Mouse,
                                         TimedInputState::Device::Gamepad)));

TEST(GameTest, SwitchHappensAtTheStartOfTheNextStepAndTheLastRequestCounts) {
    Harness h(counting());
    auto first = std::dynamic_pointer_cast<CountingState>(h.game().currentState());  // kept past the switch
    auto a = std::make_shared<CountingState>();
    auto b = std::make_shared<CountingState>();
    bool timerFired = false;
    flx::Timer::create(0.05, [&](flx::Timer&) { timerFired = true; });
    int updatesAfterRequest = 0;
    first->onUpdate = [&](CountingState&) {
        G::switchState(a);
        // Replaces the request for `a`, whose create() is therefore never called.
        G::switchState(b);
        ++updatesAfterRequest;  // the rest of this update still runs
    };
    h.advance(1, 1.0 / 60);  // two steps: the switch happens at the start of the second
    EXPECT_EQ(updatesAfterRequest, 1);
    EXPECT_EQ(h.state(), b.get());
    EXPECT_EQ(a->creates, 0);
    EXPECT_EQ(b->creates, 1);
    // `b` is created and updated within the same frame: the first step belongs to the old state
    // and the second to `b`.
    EXPECT_EQ(b->updates, 1);
    EXPECT_TRUE(first->destroyed());
    h.advance(12);
    EXPECT_FALSE(timerFired) << "timers of the old state are dropped";
}

TEST(GameTest, ResetStateBuildsANewInstanceOfTheCurrentClass) {
    Harness h([] { return flx::makeState<CountingState>(); });
    const auto first = h.game().currentState();  // kept, so the new instance cannot reuse its address
    G::resetState();
    h.advance();
    auto* second = h.stateAs<CountingState>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    // Holding `first` also keeps the old state readable after the game has let go of it.
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(second->creates, 1);
}

TEST(GameTest, SwitchResetsInputAndCameras) {
    Harness h(counting());
    G::camera->zoom = 3;
    G::cameras.add(std::make_shared<flx::Camera>());
    // No release follows, so only the switch can account for the key being up later.
    h.press(KeyCode::SHIFT);
    h.advance();
    EXPECT_TRUE(G::keys.pressed(KeyCode::SHIFT));
    G::switchState(std::make_shared<CountingState>());
    h.advance();
    EXPECT_FALSE(G::keys.pressed(KeyCode::SHIFT));
    // The zoom of 3 and the extra camera are both gone: one camera with default zoom is left.
    EXPECT_EQ(G::camera->zoom, 1);
    EXPECT_EQ(G::cameras.list.size(), 1u);
}

// The frame last drawn holds the old screen's pictures; they must go (with their textures) before
// the next screen loads its own, or both screens' pictures are held at once.
TEST(GameTest, OldScreensPicturesAreGoneBeforeTheNextScreenIsCreated) {
    struct Picture : flx::State {
        // Weak, so that watching the picture does not keep it alive.
        std::weak_ptr<flx::Graphic> shown;
        void create() override {
            auto sprite = std::make_shared<flx::Sprite>();
            sprite->makeGraphic(64, 64, 0xFFFF0000);
            shown = sprite->graphic();
            // The state now owns the sprite, and through it the picture, after the local pointer
            // ends.
            add(sprite);
        }
    };
    struct Next : flx::State {
        std::weak_ptr<flx::Graphic> before;
        bool beforeWasGone = false;
        // Looked up inside create(), because that is the moment in question; a check after the
        // step would also pass if the picture were released later.
        void create() override { beforeWasGone = before.expired(); }
    };
    Harness::Options drawing;
    // Needed for the case at hand: without drawing there is no last frame that could hold the
    // picture.
    drawing.draw = true;
    Harness h([] { return std::make_shared<Picture>(); }, drawing);
    h.advance(2);
    auto next = std::make_shared<Next>();
    // Taken before the switch, while the current state is still the Picture.
    next->before = h.stateAs<Picture>()->shown;
    // Without this the test would also pass if the picture had never been held at all.
    ASSERT_FALSE(next->before.expired());
    G::switchState(next);
    h.advance();
    EXPECT_TRUE(next->beforeWasGone);
}

} // namespace
