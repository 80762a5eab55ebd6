/*
 * Checks how key and gamepad inputs are bound to named actions and what those actions report as
 * simulated frames pass. An input driver feeds presses and releases in and runs the steps, and the
 * tests then read the controls by property, by action name or by their lists of inputs. Parameter
 * tables cover the lanes, the keyboard schemes and the merging of schemes. The later tests deal
 * with sharing inputs between two sets of controls, replacing single bindings and removing
 * devices, where the order and the identity of the inputs matter.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/Controls.h"
#include "support/InputDriver.h"
#include "engine/input/ActionInput.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace {

using flx::Gamepad;
using flx::InputState;
using flx::KeyCode;

using Property = bool (Controls::*)() const;

// Names of the actions that are triggered in the current frame.
std::set<std::string> triggered(const Controls& controls) {
    // Collected in a set, so comparisons do not depend on the order in which the actions are
    // stored.
    std::set<std::string> names;
    for (const auto& [name, action] : controls.byName) {
        if (controls.checkByName(name)) names.insert(name);
    }
    return names;
}

// Keeps binding order and repeated keys, which the tests on adding a scheme twice rely on. Inputs
// of other devices are left out.
std::vector<int> keysOf(const Controls::Action& action) {
    std::vector<int> keys;
    for (const auto& input : action.inputs) {
        if (input->device == flx::InputDevice::Keyboard) keys.push_back(input->inputID);
    }
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Lanes held over several steps

struct LaneCase {
    // Also becomes the name of the generated test, so it must be unique in its table and made of
    // letters, digits or underscores.
    const char* label;
    int key;
    // Pointers to the three const getters of one lane, so that one test body can serve every lane.
    Property held, pressed, released;
    // Found by GoogleTest when it prints a parameter; a failure then shows the label instead of
    // the raw bytes of the struct.
    friend void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.label; }
};

class LaneHold : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneHold, HeldEveryStepPressedOnTheFirstReleasedOnTheLast) {
    const LaneCase lane = GetParam();
    InputDriver driver;
    Controls controls("player0", KeyboardScheme::Solo());
    struct Seen {
        bool held, pressed, released;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // Takes all three getters within the same step, so that a row shows one moment.
    const auto read = [&] {
        seen.push_back({(controls.*lane.held)(), (controls.*lane.pressed)(), (controls.*lane.released)()});
    };

    // The press is queued before the first frame, which makes that frame the one in which the key
    // counts as just pressed.
    driver.press(lane.key);
    for (int i = 0; i < 3; ++i) {
        driver.frame();
        read();
    }
    driver.release(lane.key);
    driver.frame();
    read();
    driver.frame();
    read();

    // One row per frame: three with the key down, of which the first alone is a press, then the
    // frame of the release, then an idle one in which the release is over as well.
    const std::vector<Seen> expected{
        {true, true, false}, {true, false, false}, {true, false, false}, {false, false, true}, {false, false, false}};
    EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Solo, LaneHold,
    ::testing::Values(LaneCase{"UpOnJ", KeyCode::J, &Controls::UP, &Controls::UP_P, &Controls::UP_R},
                      LaneCase{"LeftOnArrow", KeyCode::LEFT, &Controls::LEFT, &Controls::LEFT_P, &Controls::LEFT_R},
                      LaneCase{"RightOnK", KeyCode::K, &Controls::RIGHT, &Controls::RIGHT_P, &Controls::RIGHT_R},
                      LaneCase{"DownOnF", KeyCode::F, &Controls::DOWN, &Controls::DOWN_P, &Controls::DOWN_R}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ControlsTest, APressActsInOneStepAlsoWhenAFrameRunsTwo) {
    InputDriver driver;
    Controls controls("player0", KeyboardScheme::Solo());
    std::vector<bool> accept, enterJustPressed;
    // Called within each step, so it sees what game code would see there, including the second
    // step of a frame that runs two.
    driver.onStep = [&] {
        accept.push_back(controls.ACCEPT());
        accept.push_back(controls.ACCEPT());  // a second read in the same step
        enterJustPressed.push_back(flx::G::keys.justPressed(KeyCode::ENTER));
    };

    driver.press(KeyCode::ENTER);
    // Two steps in one frame and then one more make three calls, hence six accept values and three
    // key values. The press belongs to the first step, so the first two accept values are true and
    // the other four false.
    driver.frame(2);
    driver.frame(1);

    EXPECT_EQ(accept, (std::vector<bool>{true, true, false, false, false, false}));
    // The key itself is just pressed in one step only.
    EXPECT_EQ(enterJustPressed, (std::vector<bool>{true, false, false}));
}

// ---------------------------------------------------------------------------------------------
// Keyboard schemes

struct SchemeCase {
    const char* label;
    KeyboardScheme scheme;
    int key;
    // The complete set: an action missing here but triggered by the key fails the case just as a
    // missing trigger does.
    std::set<std::string> triggered;  // in the frame the key goes down
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.label; }
};

class SchemeKeys : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(SchemeKeys, KeyDrivesExactlyItsActions) {
    const SchemeCase& c = GetParam();
    InputDriver driver;
    // Start from the other layout so that switching with reset is part of every case.
    Controls controls("player0", c.scheme == KeyboardScheme::Solo() ? KeyboardScheme::Duo(true) : KeyboardScheme::Solo());
    // Resets by default, so keys of the starting layout that are not in the new one must have no
    // effect. SoloW checks this: W is bound in the Duo(true) layout it starts from.
    controls.setKeyboardScheme(c.scheme);

    driver.press(c.key);
    driver.frame();

    EXPECT_EQ(triggered(controls), c.triggered);
    EXPECT_FALSE(controls.CHEAT());
}

// A named empty set for keys that must not trigger anything in a scheme.
const std::set<std::string> nothing;

// In a lane's set the plain name stands for the held state and the name with "-press" for the
// first frame; the release action is absent because the key has only just gone down. One key can
// drive several actions: ENTER gives accept and pause in Solo, but accept alone in Duo(true).
INSTANTIATE_TEST_SUITE_P(
    Layouts, SchemeKeys,
    ::testing::Values(
        SchemeCase{"SoloF", KeyboardScheme::Solo(), KeyCode::F, {"down", "down-press"}},
        SchemeCase{"SoloJ", KeyboardScheme::Solo(), KeyCode::J, {"up", "up-press"}},
        SchemeCase{"SoloP", KeyboardScheme::Solo(), KeyCode::P, {"pause"}},
        SchemeCase{"SoloEnter", KeyboardScheme::Solo(), KeyCode::ENTER, {"accept", "pause"}},
        SchemeCase{"SoloEscape", KeyboardScheme::Solo(), KeyCode::ESCAPE, {"back", "pause"}},
        SchemeCase{"SoloW", KeyboardScheme::Solo(), KeyCode::W, nothing},
        SchemeCase{"DuoF", KeyboardScheme::Duo(true), KeyCode::F, nothing},
        SchemeCase{"DuoJ", KeyboardScheme::Duo(true), KeyCode::J, nothing},
        SchemeCase{"DuoK", KeyboardScheme::Duo(true), KeyCode::K, nothing},
        SchemeCase{"DuoP", KeyboardScheme::Duo(true), KeyCode::P, nothing},
        SchemeCase{"DuoW", KeyboardScheme::Duo(true), KeyCode::W, {"up", "up-press"}},
        SchemeCase{"DuoA", KeyboardScheme::Duo(true), KeyCode::A, {"left", "left-press"}},
        SchemeCase{"DuoS", KeyboardScheme::Duo(true), KeyCode::S, {"down", "down-press"}},
        SchemeCase{"DuoD", KeyboardScheme::Duo(true), KeyCode::D, {"right", "right-press"}},
        SchemeCase{"DuoG", KeyboardScheme::Duo(true), KeyCode::G, {"accept"}},
        SchemeCase{"DuoEnter", KeyboardScheme::Duo(true), KeyCode::ENTER, {"accept"}},
        SchemeCase{"DuoRightArrow", KeyboardScheme::Duo(true), KeyCode::RIGHT, {"right", "right-press"}},
        SchemeCase{"SecondDuoBackspace", KeyboardScheme::Duo(false), KeyCode::BACKSPACE, {"reset"}},
        SchemeCase{"SecondDuoP", KeyboardScheme::Duo(false), KeyCode::P, {"back"}},
        SchemeCase{"SecondDuoD", KeyboardScheme::Duo(false), KeyCode::D, nothing},
        SchemeCase{"NoneEnter", KeyboardScheme::None(), KeyCode::ENTER, nothing}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ControlsTest, ResetReplacesTheKeysWhileWithoutResetTheyAreAddedAgain) {
    Controls controls("player0", KeyboardScheme::Solo());
    // The constructor has already applied Solo, so without the reset each list below would hold
    // its keys twice.
    controls.setKeyboardScheme(KeyboardScheme::Solo());
    EXPECT_EQ(keysOf(*controls._up), (std::vector<int>{KeyCode::J, KeyCode::UP}));
    EXPECT_EQ(keysOf(*controls._accept), (std::vector<int>{KeyCode::Z, KeyCode::SPACE, KeyCode::ENTER}));

    controls.setKeyboardScheme(KeyboardScheme::Solo(), false);
    // The release action is looked at because its inputs must carry the release state also when
    // they are added a second time.
    const auto& inputs = controls._upR->inputs;
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(keysOf(*controls._upR), (std::vector<int>{KeyCode::J, KeyCode::UP, KeyCode::J, KeyCode::UP}));
    EXPECT_NE(inputs[0], inputs[2]);  // a new input object with the same key and state
    EXPECT_EQ(inputs[2]->trigger, InputState::JUST_RELEASED);

    // Without reset the keys of both layouts stay, but only the new one is named.
    controls.setKeyboardScheme(KeyboardScheme::Duo(true), false);
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::Duo(true));
    // The four keys from the two Solo rounds stay in front, and W and the up arrow are added
    // behind them, which makes six entries with the arrow three times.
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Keys()),
              (std::vector<int>{KeyCode::J, KeyCode::UP, KeyCode::J, KeyCode::UP, KeyCode::W, KeyCode::UP}));
}

TEST(ControlsTest, GamepadButtonsSurviveSchemeChanges) {
    InputDriver driver;
    const int pad = driver.connectGamepad();
    Controls controls("player0", KeyboardScheme::Solo());
    controls.addDefaultGamepad(pad);

    // Switches twice, ending in None, which binds no keys at all. What is left on an action after
    // that can only come from the gamepad.
    controls.setKeyboardScheme(KeyboardScheme::Duo(true));
    controls.setKeyboardScheme(KeyboardScheme::None());
    EXPECT_TRUE(controls.getInputsFor(Control::UP, Device::Keys()).empty());
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Gamepad(pad)),
              (std::vector<int>{Gamepad::DPAD_UP, Gamepad::LEFT_STICK_DIGITAL_UP}));
    EXPECT_EQ(controls.getInputsFor(Control::CHEAT, Device::Gamepad(pad)), std::vector<int>{});

    // START still pauses although Duo(true) binds no pause key.
    controls.setKeyboardScheme(KeyboardScheme::Duo(true));
    // Two buttons in one frame: the pause must come from START, and the lane shows its held and
    // its press action together.
    driver.pressButton(pad, Gamepad::START);
    driver.pressButton(pad, Gamepad::DPAD_LEFT);
    driver.frame();
    EXPECT_EQ(triggered(controls), (std::set<std::string>{"pause", "left", "left-press"}));
}

TEST(ControlsTest, DefaultGamepadBindsInControlOrderWithTheLaneStates) {
    // Without a scheme argument no keys are bound, so the input counts below are those of the
    // gamepad alone.
    Controls controls("player1");
    controls.addDefaultGamepad(1);
    EXPECT_EQ(controls.gamepadsAdded, std::vector<int>{1});
    // Bound in Control order: UP before ACCEPT, so each action's inputs follow the layout's lists.
    ASSERT_EQ(controls._downP->inputs.size(), 2u);
    // Both inputs must carry this pad's id and the press state; the pad's id alone would not tell
    // the press action from the held or the release one.
    for (const auto& input : controls._downP->inputs) {
        EXPECT_EQ(input->device, flx::InputDevice::Gamepad);
        EXPECT_EQ(input->deviceID, 1);
        EXPECT_EQ(input->trigger, InputState::JUST_PRESSED);
    }
    EXPECT_EQ(controls.getInputsFor(Control::RESET, Device::Gamepad(1)), std::vector<int>{Gamepad::Y});
    // Gamepad buttons appear in round brackets, keys in square ones.
    EXPECT_EQ(controls.getDialogueName(*controls._accept), "(A)");
}

// ---------------------------------------------------------------------------------------------
// Names for dialogue boxes

TEST(ControlsTest, DialogueNamesShowTheFirstBoundInput) {
    Controls controls("player0", KeyboardScheme::Solo());
    controls.addDefaultGamepad(0);
    // Keys are bound before any gamepad buttons, and the first key of each list first.
    EXPECT_EQ(Controls::getDialogueName(*controls._up), "[J]");
    EXPECT_EQ(controls.getDialogueNameFromToken("accept"), "[Z]");
    // The token is matched without regard to case, as "Back" finds the action named "back".
    EXPECT_EQ(controls.getDialogueNameFromToken("Back"), "[BACKSPACE]");
    EXPECT_THROW(controls.getDialogueNameFromToken("jump"), std::invalid_argument);
    // No input is bound to this action, so there is nothing to show and the text is empty, not an
    // error.
    EXPECT_EQ(Controls::getDialogueName(*controls._cheat), "");

    flx::ActionDigital unnamed("unnamed");
    // A key code without a name still gives a text, with null in the brackets.
    unnamed.addKey(7, InputState::PRESSED);
    EXPECT_EQ(Controls::getDialogueName(unnamed), "[null]");

    flx::ActionDigital mouse("mouse");
    mouse.add(std::make_shared<flx::ActionInput>(flx::InputDevice::Mouse, 0, InputState::JUST_PRESSED));
    // Caught by hand, because the message is checked as well as the type. FAIL is reached only if
    // nothing was thrown.
    try {
        Controls::getDialogueName(mouse);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "unhandled device: MOUSE");
    }
}

// ---------------------------------------------------------------------------------------------
// Copying and merging

struct MergeCase {
    const char* label;
    // The scheme the controls are built with, the one merged into it, and the name expected
    // afterwards.
    KeyboardScheme start, merged, result;
    friend void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.label; }
};

class MergeScheme : public ::testing::TestWithParam<MergeCase> {};

// None gives way to whatever is merged into it, and merging None changes nothing. Two real schemes
// become Custom, even when both are the same.
TEST_P(MergeScheme, FirstSchemeIsKeptAndTwoMakeCustom) {
    Controls controls("player0", GetParam().start);
    controls.mergeKeyboardScheme(GetParam().merged);
    EXPECT_EQ(controls.keyboardScheme, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, MergeScheme,
    ::testing::Values(
        MergeCase{"FirstIsKept", KeyboardScheme::None(), KeyboardScheme::Solo(), KeyboardScheme::Solo()},
        MergeCase{"SecondMakesCustom", KeyboardScheme::Solo(), KeyboardScheme::Duo(true), KeyboardScheme::Custom()},
        MergeCase{"SameTwiceMakesCustom", KeyboardScheme::Solo(), KeyboardScheme::Solo(), KeyboardScheme::Custom()},
        MergeCase{"NoneChangesNothing", KeyboardScheme::Solo(), KeyboardScheme::None(), KeyboardScheme::Solo()},
        MergeCase{"NoneOnNone", KeyboardScheme::None(), KeyboardScheme::None(), KeyboardScheme::None()}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ControlsTest, CopyingOneGamepadTwiceRecordsItTwiceButSharesEachInputOnce) {
    Controls source("player0", KeyboardScheme::Solo());
    source.addDefaultGamepad(1);
    source.addDefaultGamepad(2);
    Controls target("player1");

    // Copying by device shares the input objects instead of making new ones. The second call finds
    // them already there and adds none, but the pad's id is recorded once more.
    target.copyFrom(source, Device::Gamepad(1));
    target.copyFrom(source, Device::Gamepad(1));
    EXPECT_EQ(target.gamepadsAdded, (std::vector<int>{1, 1}));
    EXPECT_EQ(target._up->inputs.size(), 2u);
    // The source's up action holds J, the up arrow, two inputs of pad 1 and two of pad 2, so index
    // 2 is the first one of pad 1.
    EXPECT_EQ(target._up->inputs[0], source._up->inputs[2]);  // the same input object
    EXPECT_EQ(target.keyboardScheme, KeyboardScheme::None());

    source.copyTo(target, Device::Keys());
    EXPECT_EQ(target.getInputsFor(Control::UP, Device::Keys()), (std::vector<int>{KeyCode::J, KeyCode::UP}));
    // The target had no scheme until now, so it takes over the source's.
    EXPECT_EQ(target.keyboardScheme, KeyboardScheme::Solo());

    // Without a device everything is shared; ids already recorded are not added again.
    target.copyFrom(source);
    // Id 1 is already recorded and is not added a third time; id 2 is new.
    EXPECT_EQ(target.gamepadsAdded, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(target._up->inputs.size(), source._up->inputs.size());
    // The source's Solo is merged into the target's Solo, and the same scheme twice gives Custom,
    // although no key was added.
    EXPECT_EQ(target.keyboardScheme, KeyboardScheme::Custom());
}

// ---------------------------------------------------------------------------------------------
// Changing single bindings and removing devices

TEST(ControlsTest, ReplaceBindingSwapsOneCodeAndIgnoresNoChange) {
    Controls controls("player0", KeyboardScheme::Solo());
    controls.addDefaultGamepad(0);
    // A copy of the list of shared pointers. Comparing it later checks that the very same input
    // objects are still bound, not just equal codes.
    const auto before = controls._accept->inputs;

    // Three calls without effect: one that names no codes, and one each for keys and gamepad where
    // the new code equals the old.
    controls.replaceBinding(Control::ACCEPT, Device::Keys());
    controls.replaceBinding(Control::ACCEPT, Device::Keys(), KeyCode::Z, KeyCode::Z);
    controls.replaceBinding(Control::ACCEPT, Device::Gamepad(0), Gamepad::A, Gamepad::A);
    EXPECT_EQ(controls._accept->inputs, before);

    // The new code comes first in the arguments and the old one second: Z goes and X is added at
    // the end of the keys, not in Z's place. The dialogue name therefore moves on to SPACE.
    controls.replaceBinding(Control::ACCEPT, Device::Keys(), KeyCode::X, KeyCode::Z);
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::Keys()),
              (std::vector<int>{KeyCode::SPACE, KeyCode::ENTER, KeyCode::X}));
    EXPECT_EQ(Controls::getDialogueName(*controls._accept), "[SPACE]");

    controls.replaceBinding(Control::UP, Device::Gamepad(0), Gamepad::X, Gamepad::DPAD_UP);
    // One control stands for three actions (held, press and release), and the swap must reach all
    // of them. Each keeps four inputs: two keys, the stick and, at the end, X.
    for (const auto& action : {controls._up, controls._upP, controls._upR}) {
        EXPECT_EQ(Controls::getDialogueName(*action), "[J]");
        EXPECT_EQ(action->inputs.back()->inputID, Gamepad::X);
        EXPECT_EQ(action->inputs.size(), 4u);
    }
}

TEST(ControlsTest, UnbindingButtonsOfAnyGamepadAndRemovingGamepads) {
    Controls controls("player0", KeyboardScheme::Solo());
    controls.addDefaultGamepad(0);
    controls.addDefaultGamepad(1);
    // Pad 0 is added a second time, so its buttons are bound twice and the record reads 0, 1, 0.
    controls.addDefaultGamepad(0);

    // The id -1 stands for any gamepad: the button goes from both pads, including the double
    // binding of pad 0, while the keys stay.
    controls.unbindButtons(Control::UP, -1, {Gamepad::DPAD_UP});
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Gamepad(0)),
              (std::vector<int>{Gamepad::LEFT_STICK_DIGITAL_UP, Gamepad::LEFT_STICK_DIGITAL_UP}));
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Gamepad(1)), std::vector<int>{Gamepad::LEFT_STICK_DIGITAL_UP});
    EXPECT_EQ(controls.getInputsFor(Control::UP, Device::Keys()), (std::vector<int>{KeyCode::J, KeyCode::UP}));

    // Removing every gamepad keeps the record of them; removing one drops its first record.
    controls.removeGamepad(0);
    EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{1, 0}));
    EXPECT_TRUE(controls.getInputsFor(Control::ACCEPT, Device::Gamepad(0)).empty());
    EXPECT_EQ(controls.getInputsFor(Control::ACCEPT, Device::Gamepad(1)), std::vector<int>{Gamepad::A});
    controls.removeGamepad();
    EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{1, 0}));
    // The three keys Z, SPACE and ENTER are what remains once the buttons of both pads are gone.
    EXPECT_EQ(controls._accept->inputs.size(), 3u);

    // With the gamepads gone already, removing the keys must leave every action empty and set the
    // scheme back to None.
    controls.removeDevice(Device::Keys());
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::None());
    for (const auto& action : controls.digitalActions) EXPECT_TRUE(action->inputs.empty()) << action->name;
}

TEST(ControlsTest, RemovedInputsStopTriggeringWhereTheyAreShared) {
    InputDriver driver;
    Controls source("player0", KeyboardScheme::Solo());
    Controls target("player1");
    // The target now holds the same input objects as the source, not copies, so a change to an
    // input itself is felt on both sides.
    target.copyFrom(source);

    source.unbindKeys(Control::ACCEPT, {KeyCode::Z});
    driver.press(KeyCode::Z);
    driver.frame();
    EXPECT_FALSE(source.ACCEPT());
    // The shared input was destroyed, so the copy no longer reacts to it either.
    EXPECT_FALSE(target.ACCEPT());
    // Unbinding took the input off the source's list alone. The target still lists three, one of
    // which no longer reacts, so the length of a list does not tell how many inputs are live.
    EXPECT_EQ(target._accept->inputs.size(), 3u);
}

} // namespace
