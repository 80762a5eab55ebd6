#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ActionDigital.h"
#include "engine/graphics/Camera.h"
#include "engine/G.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/graphics/Object.h"

namespace {

using flx::InputState;
using flx::KeyCode;

// Events between steps ('d' down, 'u' up, '|' an input update) and the state read after each update.
struct KeyScript {
    const char* events;
    std::vector<int> statesAfterEachUpdate;
};

class KeyStateMachine : public ::testing::TestWithParam<KeyScript> {};

TEST_P(KeyStateMachine, FollowsTheScript) {
    flx::Keyboard keys;
    std::vector<int> seen;
    for (const char* c = GetParam().events; *c; ++c) {
        if (*c == 'd') keys.onKeyDown(KeyCode::J);
        if (*c == 'u') keys.onKeyUp(KeyCode::J);
        if (*c == '|') {
            keys.update();
            int state = InputState::RELEASED;
            if (keys.justPressed(KeyCode::J)) state = InputState::JUST_PRESSED;
            else if (keys.justReleased(KeyCode::J)) state = InputState::JUST_RELEASED;
            else if (keys.pressed(KeyCode::J)) state = InputState::PRESSED;
            seen.push_back(state);
        }
    }
    EXPECT_EQ(seen, GetParam().statesAfterEachUpdate) << GetParam().events;
}

constexpr int JP = InputState::JUST_PRESSED, P = InputState::PRESSED, JR = InputState::JUST_RELEASED,
              R = InputState::RELEASED;

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyStateMachine,
                         ::testing::Values(
                             // A just-pressed key is seen in one step only, then held.
                             KeyScript{"d|||u||", {JP, P, P, JR, R}},
                             // Pressed and released between two steps: the press is seen in the
                             // next step, the release in the step after.
                             KeyScript{"du|||", {JP, JR, R}},
                             KeyScript{"d|u||", {JP, JR, R}},
                             // Tapped, then pressed again before the tap's release was seen.
                             KeyScript{"du|d||u|", {JP, JP, P, JR}},
                             KeyScript{"dud||", {JP, P}},
                             // Repeated down events while held change nothing.
                             KeyScript{"d|d|", {JP, P}},
                             // Released and pressed again between steps: seen as pressed again.
                             KeyScript{"d||ud|", {JP, P, JP}}));

TEST(KeyboardTest, ResetReleasesEverythingAndAnyKeyIsReported) {
    flx::Keyboard keys;
    keys.onKeyDown(KeyCode::F5);
    keys.update();
    EXPECT_TRUE(keys.anyJustPressed());
    EXPECT_TRUE(keys.anyJustPressed({KeyCode::A, KeyCode::F5}));
    EXPECT_FALSE(keys.anyJustPressed({KeyCode::A}));
    keys.reset();
    EXPECT_FALSE(keys.pressed(KeyCode::F5));
    keys.onKeyUp(KeyCode::F5);  // the key-up of a reset key is no release
    keys.update();
    EXPECT_FALSE(keys.justReleased(KeyCode::F5));
    keys.onKeyDown(5000);  // outside the code range: ignored
    EXPECT_FALSE(keys.pressed(5000));
}

TEST(KeyCodeTest, NamesFollowTheCodes) {
    EXPECT_EQ(KeyCode::name(KeyCode::J), "J");
    EXPECT_EQ(KeyCode::name(KeyCode::ENTER), "ENTER");
    EXPECT_EQ(KeyCode::name(KeyCode::SEVEN), "SEVEN");
    EXPECT_EQ(KeyCode::name(KeyCode::F11), "F11");
    EXPECT_EQ(KeyCode::name(KeyCode::NUMPADZERO), "NUMPADZERO");
    EXPECT_EQ(KeyCode::name(3), "");
}

// World position of the pointer: zoom is about the camera's centre, then the scroll is added.
TEST(MouseTest, MapsThroughTheCameraZoomAndScroll) {
    flx::Camera camera(0, 0, 1280, 720, 0.5);
    camera.scroll = {100, -40};
    flx::Mouse mouse;
    mouse.onMove(640, 360);  // the centre stays the centre
    EXPECT_EQ(mouse.getWorldPosition(&camera), (flx::Point{740, 320}));
    mouse.onMove(0, 0);  // the corner sees twice as far out
    EXPECT_EQ(mouse.getWorldPosition(&camera), (flx::Point{100 - 640, -40 - 360}));

    flx::Camera offset(100, 50, 400, 300, 2);
    mouse.onMove(100, 50);  // the camera's own top-left corner
    EXPECT_EQ(mouse.getWorldPosition(&offset), (flx::Point{100, 75}));

    flx::Object box(80, 60, 30, 20);
    mouse.onMove(300, 200);  // world (150, 112.5) through `offset`
    EXPECT_FALSE(mouse.overlaps(box, &offset));
    box.cameras = {&offset};
    mouse.onMove(62, 22);  // world (81, 61) through `offset`: just inside the box
    EXPECT_TRUE(mouse.overlaps(box)) << "tested on the camera the box is drawn on";
    box.cameras.clear();
    flx::Camera plain(0, 0, 1280, 720, 1);
    mouse.onMove(80, 79.9);
    EXPECT_TRUE(mouse.overlaps(box, &plain));
    mouse.onMove(110, 60);  // the right edge is outside (half-open box)
    EXPECT_FALSE(mouse.overlaps(box, &plain));
}

TEST(MouseTest, WheelIsSeenForOneStepAndButtonsFollowTheStateMachine) {
    flx::Mouse mouse;
    mouse.onWheel(2);
    mouse.onWheel(1);
    mouse.onButtonDown(flx::MouseButton::Left);
    mouse.update();
    EXPECT_EQ(mouse.wheel, 3);
    EXPECT_TRUE(mouse.justPressed());
    EXPECT_FALSE(mouse.pressed(flx::MouseButton::Right));
    mouse.update();
    EXPECT_EQ(mouse.wheel, 0);
    EXPECT_TRUE(mouse.pressed());
    EXPECT_FALSE(mouse.justPressed());
}

TEST(GamepadTest, IdsFollowConnectionOrderAndFreedIdsAreReused) {
    flx::GamepadManager pads;
    EXPECT_EQ(pads.connect("a"), 0);
    EXPECT_EQ(pads.connect("b"), 1);
    pads.disconnect(0);
    EXPECT_EQ(pads.numActiveGamepads(), 1);
    EXPECT_EQ(pads.getByID(0), nullptr);
    EXPECT_EQ(pads.getByID(7), nullptr);
    EXPECT_EQ(pads.lastActive()->name(), "b");
    EXPECT_EQ(pads.connect("c"), 0);
    pads.onButtonDown(0, flx::Gamepad::START);
    pads.update();
    EXPECT_EQ(pads.lastActive()->name(), "c");
    EXPECT_TRUE(pads.lastActive()->justPressed(flx::Gamepad::START));
}

TEST(GamepadTest, StickDirectionsArePressedBeyondHalfWay) {
    flx::Gamepad pad(0);
    pad.onAxis(flx::GamepadAxis::LeftY, -0.5);
    pad.update();
    EXPECT_FALSE(pad.pressed(flx::Gamepad::LEFT_STICK_DIGITAL_UP));
    pad.onAxis(flx::GamepadAxis::LeftY, -0.51);
    pad.update();
    EXPECT_TRUE(pad.justPressed(flx::Gamepad::LEFT_STICK_DIGITAL_UP));
    pad.onAxis(flx::GamepadAxis::LeftY, 0.9);  // straight through to the other side
    pad.update();
    EXPECT_TRUE(pad.justReleased(flx::Gamepad::LEFT_STICK_DIGITAL_UP));
    EXPECT_TRUE(pad.justPressed(flx::Gamepad::LEFT_STICK_DIGITAL_DOWN));
    EXPECT_EQ(flx::Gamepad::buttonName(flx::Gamepad::LEFT_STICK_DIGITAL_DOWN), "LEFT_STICK_DIGITAL_DOWN");
}

TEST(ActionDigitalTest, AddSkipsHeldInputsAndAnyBoundInputTriggers) {
    flx::G::keys.reset();
    flx::ActionDigital accept("accept");
    accept.addKey(KeyCode::Z, InputState::JUST_PRESSED).addKey(KeyCode::ENTER, InputState::JUST_PRESSED);
    accept.add(accept.inputs.front());
    EXPECT_EQ(accept.inputs.size(), 2u);

    flx::ActionDigital::nextTick();
    EXPECT_FALSE(accept.check());
    flx::G::keys.onKeyDown(KeyCode::ENTER);
    flx::G::keys.update();
    EXPECT_FALSE(accept.check()) << "same tick: the cached answer";
    flx::ActionDigital::nextTick();
    EXPECT_TRUE(accept.check());

    const auto enter = accept.inputs.back();
    accept.remove(enter);
    EXPECT_TRUE(enter->destroyed());
    flx::ActionDigital::nextTick();
    EXPECT_FALSE(accept.check());
    flx::G::keys.reset();
}

TEST(ActionDigitalTest, GamepadInputsReadTheirGamepad) {
    flx::G::gamepads = flx::GamepadManager();
    flx::G::gamepads.connect();
    const int second = flx::G::gamepads.connect();
    flx::ActionDigital onSecond, onAny;
    onSecond.addGamepad(flx::Gamepad::A, InputState::PRESSED, second);
    onAny.addGamepad(flx::Gamepad::A, InputState::PRESSED);
    flx::G::gamepads.onButtonDown(0, flx::Gamepad::A);
    flx::ActionDigital::nextTick();
    EXPECT_FALSE(onSecond.check());
    EXPECT_TRUE(onAny.check());
    flx::G::gamepads = flx::GamepadManager();
}

} // namespace
