/*
 * Checks the credits screen: the text it builds, where that text sits and which keys leave for the
 * main menu. The first case calls the static creditsText directly; the others build the screen in
 * a Harness, and the key cases then look at sounds, the static leftState and the state on show. A
 * key press only requests the switch, so a further frame has to run before the new state can be
 * seen.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "menus/CreditsState.h"
#include "menus/MainMenuState.h"
#include "game/menus/MenuFixture.h"
#include "engine/graphics/Text.h"
#include "engine/game/TransitionData.h"

namespace {

using flx::KeyCode;

class CreditsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        CreditsState::leftState = false;
    }
};

TEST_F(CreditsTest, HeadingThenOneLineForEveryContributorWithAGapAfterTheNinth) {
    const std::string text = CreditsState::creditsText();
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(lines[0], "The people that made this week possible:");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[11], "");
    const std::pair<int, const char*> roles[] = {
        {2, " - Artist, Character Designer, Animator"}, {10, " - Intro Animation Algorithm Help"},
        {12, " - Orvel Engine Developer"},              {14, " - BWK Boyfriend Soundfont"}};
    for (const auto& [index, role] : roles) EXPECT_TRUE(lines[index].ends_with(role)) << lines[index];
    for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14}) EXPECT_NE(lines[i].find(" - "), std::string::npos) << i;
}

TEST_F(CreditsTest, ShowsTheTextCentredOverTheBackground) {
    flx::test::Harness h(screen<CreditsState>());
    std::shared_ptr<flx::Text> text;
    for (const auto& member : h.state()->members)
        if (auto t = std::dynamic_pointer_cast<flx::Text>(member)) text = t;
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), CreditsState::creditsText());
    EXPECT_EQ(text->alignment(), flx::TextAlign::CENTER);
    EXPECT_NEAR(text->y + text->height / 2, flx::G::height / 2.0, 0.5);
}

TEST_F(CreditsTest, AcceptAndBackKeysLeaveForTheMainMenuLaneKeysDoNot) {
    struct Case {
        int key;
        bool leaves;
    } cases[] = {{KeyCode::Z, true},         {KeyCode::SPACE, true},  {KeyCode::ENTER, true},
                 {KeyCode::BACKSPACE, true}, {KeyCode::ESCAPE, true}, {KeyCode::D, false},
                 {KeyCode::J, false}};
    for (const auto& c : cases) {
        // The flag is static and stays true after a case that leaves, so without this reset the D
        // case would read what the ESCAPE case left behind.
        CreditsState::leftState = false;
        flx::test::Harness h(screen<CreditsState>());
        PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::Solo());
        pressTogether(h, {c.key});
        EXPECT_EQ(countSound("cancelMenu"), c.leaves ? 1 : 0) << c.key;
        EXPECT_EQ(CreditsState::leftState, c.leaves) << c.key;
        h.advance(1);
        EXPECT_EQ(h.stateAs<MainMenuState>() != nullptr, c.leaves) << c.key;
    }
}

TEST_F(CreditsTest, AcceptAndBackTogetherLeaveTwice) {
    flx::test::Harness h(screen<CreditsState>());
    pressTogether(h, {KeyCode::ENTER, KeyCode::ESCAPE});
    // Accept and back are answered separately within the one frame, so each plays its own sound.
    EXPECT_EQ(countSound("cancelMenu"), 2);
    h.advance(1);
    EXPECT_TRUE(h.stateAs<MainMenuState>());
}

TEST_F(CreditsTest, WithTheExitWipeTheFirstRequestStillEndsOnTheMainMenu) {
    // The fade lasts 0.7 s, so the credits are still up after 0.5 s and the main menu is there
    // after 1.0 s.
    flx::TransitionableState::defaultTransOut =
        std::make_shared<flx::TransitionData>(flx::TransitionType::Fade, 0xFF000000, 0.7, flx::Point{0, 1});
    flx::test::Harness h(screen<CreditsState>());
    pressTogether(h, {KeyCode::ENTER, KeyCode::ESCAPE});
    h.advanceSeconds(0.5);
    EXPECT_TRUE(h.stateAs<CreditsState>()) << "the wipe is still playing";
    h.advanceSeconds(0.5);
    EXPECT_TRUE(h.stateAs<MainMenuState>());
}

} // namespace
