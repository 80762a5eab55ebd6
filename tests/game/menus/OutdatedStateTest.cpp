/*
 * Checks the two update notices: their text, the keys they react to, the address they open, their
 * sounds and the screen that follows. Opening an address runs a small script in place of the
 * browser, which appends the address to a log that the tests read back. The script is a separate
 * process, so the log is polled instead of being read once. Page addresses and the fetched version
 * are shared static values, set before each test and partly changed inside one.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "menus/MainMenuState.h"
#include "game/menus/MenuFixture.h"
#include "menus/OutdatedState.h"
#include "menus/OutdatedSubState.h"
#include "engine/system/Settings.h"
#include "engine/system/Url.h"

namespace {

using flx::KeyCode;
namespace fs = std::filesystem;

// Replaces the browser with a script that appends every address it is given to a log.
class FakeBrowser {
public:
    FakeBrowser() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string and the
        // folder's real name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "menus-browser-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        const fs::path script = folder_ / "browser";
        // The temporary stream closes at the end of the statement, so the script is complete
        // before it can be run. folder_ must be set by now, because log() is built from it. The
        // script appends, so several runs add up in one log.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log().string() << "'\n";
        // A file created through a stream has no execute permission.
        fs::permissions(script, fs::perms::owner_all);
        flx::Url::setOpener(script.string());
    }
    ~FakeBrowser() {
        // The opener is taken back before its script is deleted. The removal uses the error-code
        // form because a destructor must not throw.
        flx::Url::setOpener("");
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // The addresses opened, waiting up to five seconds for `expected` of them.
    std::vector<std::string> opened(std::size_t expected) const {
        std::vector<std::string> lines;
        for (int i = 0; i < 500; ++i) {
            // Each round reads the log again from the start, so the list is rebuilt and not added
            // to. Before the first address there is no log, and the stream simply yields no lines.
            // When time runs out the lines found so far are returned and the caller's comparison
            // fails.
            lines.clear();
            std::ifstream in(log());
            for (std::string line; std::getline(in, line);) lines.push_back(line);
            if (lines.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

private:
    fs::path log() const { return folder_ / "opened.log"; }
    fs::path folder_;
};

class UpdateNoticeTest : public MenuFixture {
protected:
    // There is no skip check here: these lines set plain values and start no game.
    void SetUp() override {
        MenuFixture::SetUp();
        flx::Settings::set("gamePageUrl", "https://games.example/zev");
        flx::Settings::set("releasePageUrl", "https://code.example/releases/latest");
        OutdatedState::needVer = "1.3";
        OutdatedSubState::leftState = false;
    }
    void TearDown() override {
        flx::Settings::load("no-such-settings.json");
        OutdatedState::needVer.reset();
        MenuFixture::TearDown();
    }
    // As a member it exists before SetUp and outlives TearDown, so the replacement opener is in
    // place for the whole test, and each test gets its own log.
    FakeBrowser browser;
};

TEST_F(UpdateNoticeTest, NoticeNamesBothVersionsAndKeepsTheFetchedTextAsItCame) {
    // The line feed at the end is kept, which puts the closing full stop on a line of its own.
    OutdatedState::needVer = "1.3\n";
    EXPECT_EQ(OutdatedState::noticeText(),
              "This version of Zev Weeks is OUTDATED!\n\n"
              "Press ENTER/RETURN to go to the Modhaven page.\n"
              "Press ESCAPE to ignore this message.\n\n"
              "Current Version is v1.2.\n"
              "New Version is v1.3\n.");
    EXPECT_EQ(OutdatedSubState::noticeText(),
              "Orvel Engine is Outdated!\n1.2 is your current version\nwhile the most recent version is IDFK "
              "LOL!\nPress Space to go to the github or ESCAPE to ignore this!!");
}

TEST_F(UpdateNoticeTest, TheNoticeLeavesOutControlBytesOfTheFetchedTextButKeepsItsLineBreaks) {
    const struct {
        // The explicit length of 8 is needed because a plain literal would end at the zero byte.
        // Carriage return, escape, tab and delete are dropped while the line feed stays; the
        // printable rest of the escape sequence remains, and so do bytes above 0x7f, here the two
        // of an accented letter.
        std::string fetched;
        std::string shown;
    } cases[] = {{std::string("1.3\0beta", 8), "1.3beta"},
                 {"1.3\r\n", "1.3\n"},
                 {"\x1b[2J1.3\t\x7f", "[2J1.3"},
                 {"1.3\xc3\xa9", "1.3\xc3\xa9"}};
    for (const auto& c : cases) {
        OutdatedState::needVer = c.fetched;
        const std::string text = OutdatedState::noticeText();
        // Compares from the last label to the end of the text, so a stray byte after the version
        // would show as well.
        EXPECT_EQ(text.substr(text.rfind("New Version is v")), "New Version is v" + c.shown + ".") << c.shown;
    }
}

TEST_F(UpdateNoticeTest, EveryAcceptOpensTheGamePageWithAConfirmSoundAndTheScreenStays) {
    flx::test::Harness h(screen<OutdatedState>());
    for (int i = 0; i < 3; ++i) {
        h.tap(KeyCode::ENTER);
        h.advance(1);
    }
    // Three presses, three addresses: the first accept does not lock the screen.
    EXPECT_EQ(browser.opened(3), std::vector<std::string>(3, "https://games.example/zev"));
    EXPECT_EQ(countSound("confirmMenu"), 3);
    EXPECT_TRUE(h.stateAs<OutdatedState>());
}

TEST_F(UpdateNoticeTest, AcceptKeysOfEitherLayoutOpenThePage) {
    struct Case {
        KeyboardScheme scheme;
        int key;
    } cases[] = {{KeyboardScheme::Solo(), KeyCode::ENTER},
                 {KeyboardScheme::Solo(), KeyCode::SPACE},
                 {KeyboardScheme::Solo(), KeyCode::Z},
                 {KeyboardScheme::Duo(true), KeyCode::G}};
    for (const auto& c : cases) {
        // A new harness per case gives each an empty sound list, hence a count of 1 every time.
        // The browser log is shared by the four cases and is checked once as a total.
        flx::test::Harness h(screen<OutdatedState>());
        PlayerSettings::player1->controls->setKeyboardScheme(c.scheme);
        pressTogether(h, {c.key});
        EXPECT_EQ(countSound("confirmMenu"), 1) << c.key;
    }
    EXPECT_EQ(browser.opened(4).size(), 4u);
}

TEST_F(UpdateNoticeTest, BackGoesOnToTheMainMenuAndLeavesNoFlag) {
    for (int key : {KeyCode::ESCAPE, KeyCode::BACKSPACE}) {
        flx::test::Harness h(screen<OutdatedState>());
        // Leaves the switch pending, so the cancel sound is counted while the notice is still the
        // current screen.
        pressTogether(h, {key});
        EXPECT_EQ(countSound("cancelMenu"), 1);
        h.advance(1);
        EXPECT_TRUE(h.stateAs<MainMenuState>()) << key;
    }
    EXPECT_FALSE(OutdatedSubState::leftState);
}

TEST_F(UpdateNoticeTest, AcceptAndBackTogetherOpenThePageAndEnterTheMenu) {
    flx::test::Harness h(screen<OutdatedState>());
    // Both keys arrive in the same frame and both are acted on; neither cancels the other.
    pressTogether(h, {KeyCode::ENTER, KeyCode::ESCAPE});
    h.advance(1);
    EXPECT_TRUE(h.stateAs<MainMenuState>());
    EXPECT_EQ(browser.opened(1).size(), 1u);
}

TEST_F(UpdateNoticeTest, AnUnsetPageOpensNothingAndIsToldOnce) {
    flx::Settings::set("gamePageUrl", "");
    flx::test::Harness h(screen<OutdatedState>());
    for (int i = 0; i < 2; ++i) {
        h.tap(KeyCode::ENTER);
        h.advance(1);
    }
    EXPECT_EQ(countSound("confirmMenu"), 2);
    int told = 0;
    // Adds one for each trace that names the setting; two presses must give a single one.
    for (const auto& line : h.traces()) told += line.find("gamePageUrl") != std::string::npos;
    EXPECT_EQ(told, 1);
    // opened(0) returns after its first look, so a script started by mistake needs this time to
    // write its line.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(browser.opened(0).empty());
}

TEST_F(UpdateNoticeTest, EngineNoticeOpensTheReleasePageSilentlyAndMarksLeaving) {
    flx::test::Harness h(screen<OutdatedSubState>());
    pressTogether(h, {KeyCode::ENTER});
    EXPECT_EQ(browser.opened(1), std::vector<std::string>{"https://code.example/releases/latest"});
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_TRUE(h.stateAs<OutdatedSubState>());

    h.advance(1);
    pressTogether(h, {KeyCode::ESCAPE});
    // The flag is set in the frame that asks for the switch, before the main menu is there.
    EXPECT_TRUE(OutdatedSubState::leftState);
    EXPECT_TRUE(soundsPlayed().empty());
    h.advance(1);
    EXPECT_TRUE(h.stateAs<MainMenuState>());
}

} // namespace
