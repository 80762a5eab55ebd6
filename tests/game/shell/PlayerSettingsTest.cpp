/*
 * Checks how player set-up hands keyboards and gamepads to one or two players. An input driver
 * connects or removes pads first, because init looks at the pads present when it is called; the
 * tests then read the bindings and the traces. The players are static, so the fixture resets them
 * on both sides of a test. Parameterised suites cover the normal pad counts and the cases where a
 * pad id has no pad behind it.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/InputDriver.h"
#include "shell/PlayerSettings.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/core/Trace.h"

namespace {

using flx::Gamepad;
using flx::KeyCode;

class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerSettings::reset();
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        flx::setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        flx::setTraceSink({});
        PlayerSettings::reset();
    }

    InputDriver driver;
    std::vector<std::string> traces;
};

struct GamepadCase {
    int gamepads;
    bool secondPlayer;
    int numPlayers;
    std::vector<int> firstPlayerPads;
    // GoogleTest finds this friend by argument-dependent lookup and prints the short text in place
    // of the struct's raw bytes.
    friend void PrintTo(const GamepadCase& c, std::ostream* os) { *os << c.gamepads << " gamepads"; }
};

class InitWithGamepads : public PlayerSettingsTest, public ::testing::WithParamInterface<GamepadCase> {};

TEST_P(InitWithGamepads, CreatesThePlayersAndBindsTheirGamepads) {
    const GamepadCase& c = GetParam();
    for (int i = 0; i < c.gamepads; ++i) driver.connectGamepad();

    PlayerSettings::init();

    ASSERT_NE(PlayerSettings::player1, nullptr);
    const Controls& first = *PlayerSettings::player1->controls;
    EXPECT_EQ(first.name, "player0");
    EXPECT_EQ(first.keyboardScheme, KeyboardScheme::Solo());
    EXPECT_EQ(first.getInputsFor(Control::UP, Device::Keys()), (std::vector<int>{KeyCode::J, KeyCode::UP}));
    EXPECT_EQ(first.gamepadsAdded, c.firstPlayerPads);
    // ACCEPT has one button on a bound pad and none on an unbound one, so the number of bindings
    // equals the number of pads: 0 or 1.
    EXPECT_EQ(first.getInputsFor(Control::ACCEPT, Device::Gamepad(0)).size(), c.firstPlayerPads.size());
    // Even with two pads connected, the first player gets nothing on pad 1, which belongs to the
    // second player.
    EXPECT_TRUE(first.getInputsFor(Control::ACCEPT, Device::Gamepad(1)).empty());
    EXPECT_EQ(PlayerSettings::numPlayers, c.numPlayers);
    EXPECT_TRUE(traces.empty());

    // ASSERT ends the test on a mismatch, so player2 is not dereferenced below when it is null.
    ASSERT_EQ(PlayerSettings::player2 != nullptr, c.secondPlayer);
    if (c.secondPlayer) {
        const Controls& second = *PlayerSettings::player2->controls;
        EXPECT_EQ(second.name, "player1");
        EXPECT_EQ(second.keyboardScheme, KeyboardScheme::None());
        EXPECT_TRUE(second.getInputsFor(Control::UP, Device::Keys()).empty());
        EXPECT_EQ(second.getInputsFor(Control::UP, Device::Gamepad(1)),
                  (std::vector<int>{Gamepad::DPAD_UP, Gamepad::LEFT_STICK_DIGITAL_UP}));
        EXPECT_EQ(second.gamepadsAdded, std::vector<int>{1});
    }
}

// A second player appears only in the row with two pads. With none or one the first player stands
// alone, and numPlayers is 1 in both rows.
INSTANTIATE_TEST_SUITE_P(Counts, InitWithGamepads,
                         ::testing::Values(GamepadCase{0, false, 1, {}}, GamepadCase{1, false, 1, {0}},
                                           GamepadCase{2, true, 2, {0}}),
                         [](const auto& info) { return std::to_string(info.param.gamepads) + "Gamepads"; });

TEST_F(PlayerSettingsTest, EveryInitBindsTheFirstGamepadAgain) {
    const int pad = driver.connectGamepad();
    PlayerSettings::init();
    const auto firstPlayer = PlayerSettings::player1;
    PlayerSettings::init();

    // A second init keeps the existing player object and does not count it again, but it adds pad
    // 0 once more. Both the pad list and the bindings therefore hold everything twice, as the two
    // START entries show.
    EXPECT_EQ(PlayerSettings::player1, firstPlayer);
    EXPECT_EQ(PlayerSettings::numPlayers, 1);
    const Controls& controls = *firstPlayer->controls;
    EXPECT_EQ(controls.gamepadsAdded, (std::vector<int>{0, 0}));
    EXPECT_EQ(controls.getInputsFor(Control::PAUSE, Device::Gamepad(pad)),
              (std::vector<int>{Gamepad::START, Gamepad::START}));

    // The doubled bindings still make one clean press.
    driver.pressButton(pad, Gamepad::DPAD_DOWN);
    driver.frame();
    EXPECT_TRUE(controls.DOWN_P());
    // The button is not released, so on the second frame it counts as held and no longer as newly
    // pressed.
    driver.frame();
    EXPECT_FALSE(controls.DOWN_P());
    EXPECT_TRUE(controls.DOWN());
}

// A row connects some pads and then removes one, so the number of pads no longer matches their
// ids. With 2 connected and pad 0 removed, one pad is counted but it has id 1, and asking for id 0
// finds nothing.
struct MissingCase {
    const char* label;
    int connect;
    int disconnect;  // leaves the engine counting the others under other ids
    std::vector<int> firstPlayerPads, secondPlayerPads;
    std::string trace;
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.label; }
};

class MissingGamepad : public PlayerSettingsTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingGamepad, IsTracedAndSkipped) {
    const MissingCase& c = GetParam();
    for (int i = 0; i < c.connect; ++i) driver.connectGamepad();
    driver.disconnectGamepad(c.disconnect);

    PlayerSettings::init();

    ASSERT_NE(PlayerSettings::player1, nullptr);
    EXPECT_EQ(PlayerSettings::player1->controls->gamepadsAdded, c.firstPlayerPads);
    // A second player is not required here; if one was made, its pad list must match the row.
    if (PlayerSettings::player2) {
        EXPECT_EQ(PlayerSettings::player2->controls->gamepadsAdded, c.secondPlayerPads);
    }
    ASSERT_EQ(traces.size(), 1u);
    // Only the start and the end of the line are compared, so the source position in between may
    // change.
    EXPECT_TRUE(traces[0].starts_with("source/PlayerSettings:")) << traces[0];
    EXPECT_TRUE(traces[0].ends_with(": " + c.trace)) << traces[0];
}

INSTANTIATE_TEST_SUITE_P(
    Ids, MissingGamepad,
    ::testing::Values(MissingCase{"OnlyUnderIdOne", 2, 0, {}, {}, "Unexpected null gamepad. id:0"},
                      MissingCase{"TwoCountedNoneUnderIdOne", 3, 1, {0}, {}, "Unexpected null gamepad. id:1"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlayerSettingsTest, SchemeChangeReplacesTheKeysAndResetForgetsThePlayers) {
    PlayerSettings::init();
    PlayerSettings::player1->setKeyboardScheme(KeyboardScheme::Duo(true));
    // Solo had J and UP here. J is gone and W has taken its place, so the new scheme replaces the
    // old keys and does not add to them.
    EXPECT_EQ(PlayerSettings::player1->controls->getInputsFor(Control::UP, Device::Keys()),
              (std::vector<int>{KeyCode::W, KeyCode::UP}));

    PlayerSettings::reset();
    EXPECT_EQ(PlayerSettings::player1, nullptr);
    EXPECT_EQ(PlayerSettings::numPlayers, 0);
    PlayerSettings::init();
    // The new player starts from Solo again; the Duo scheme went away with the old player.
    EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, KeyboardScheme::Solo());
}

} // namespace
