/*
 * Checks the main menu: moving through its four entries, the camera that follows them, the
 * settings it takes from the save, and the screens its entries open. Accept does not switch at
 * once: it sets selectedSomethin, plays a sound and starts a flicker of about a second, and the
 * chosen screen is requested when that ends. Many checks therefore advance the clock to just
 * before and just after that moment. Back requests the title screen in the frame of the key press.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsMenu.h"
#include "engine/graphics/PictureDecoder.h"
#include "game/menus/MenuFixture.h"
#include "menus/TitleState.h"
#include "engine/core/Flicker.h"
#include "engine/graphics/Text.h"

namespace {

using flx::KeyCode;

class MainMenuTest : public MenuFixture {
protected:
    // Uses at(), so an index past the last entry throws instead of reading beyond the list.
    std::shared_ptr<flx::Sprite> item(MainMenuState& menu, int index) { return menu.menuItems->members.at(index); }
};

TEST_F(MainMenuTest, UpAndDownWrapAroundWithAScrollSoundEach) {
    struct Case {
        const char* name;
        // The outer list is one entry per frame and the inner one holds the keys pressed together
        // in it. That lets "up and down together" be one frame with two moves: 0 wraps to 3 and
        // back to 0, with two sounds.
        std::vector<std::vector<int>> frames;
        int selected;
        long scrollSounds;
    } cases[] = {
        {"up from the first", {{KeyCode::UP}}, 3, 1},
        {"down twice", {{KeyCode::DOWN}, {KeyCode::DOWN}}, 2, 2},
        {"down past the last", {{KeyCode::UP}, {KeyCode::DOWN}}, 0, 2},
        {"up and down together", {{KeyCode::UP, KeyCode::DOWN}}, 0, 2},
    };
    for (const auto& c : cases) {
        flx::test::Harness h(screen<MainMenuState>());
        auto* menu = h.stateAs<MainMenuState>();
        for (const auto& keys : c.frames) {
            pressTogether(h, keys);
            h.advance(1);
        }
        EXPECT_EQ(menu->curSelected, c.selected) << c.name;
        EXPECT_EQ(countSound("scrollMenu"), c.scrollSounds) << c.name;
    }
}

TEST_F(MainMenuTest, OnlyTheSelectedEntryShowsItsWhiteFramesAndTheCameraFollowsIt) {
    flx::test::Harness h(screen<MainMenuState>());
    auto* menu = h.stateAs<MainMenuState>();
    ASSERT_EQ(menu->menuItems->length(), 4u);
    // The entries sit 160 apart from a start of 60: 60, 220, 380 and 540.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(item(*menu, i)->y, 60 + i * 160);

    h.tap(KeyCode::DOWN);
    h.advance(1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(item(*menu, i)->animation.name(), i == 1 ? "selected" : "idle") << i;
    const flx::Point mid = item(*menu, 1)->getGraphicMidpoint();
    EXPECT_EQ(menu->camFollow->x, mid.x);
    EXPECT_EQ(menu->camFollow->y, mid.y);
    // The camera follows the helper object and not the entry, so moving the helper is enough to
    // turn the view to another entry.
    EXPECT_EQ(flx::G::camera->target, menu->camFollow);

    // The camera closes in on the entry (LOCKON: the target sits just above the view's centre).
    h.advanceSeconds(2);
    EXPECT_NEAR(flx::G::camera->scroll.y, mid.y - (flx::G::height - 1) / 2.0 + 0.25, 0.01);
    EXPECT_NEAR(item(*menu, 1)->x, (flx::G::width - item(*menu, 1)->width) / 2, 1e-9) << "re-centred every frame";
}

TEST_F(MainMenuTest, CameraLerpComesFromTheSavedCapAndStaysWithinOne) {
    struct Case {
        nlohmann::json cap;
        double lerp;
    } cases[] = {{120, 0.3}, {240, 0.15}, {60, 0.6}, {0, 1}, {-5, 1}, {nullptr, 1}};
    for (const auto& c : cases) {
        flx::G::save.data()["fpsCap"] = c.cap;
        flx::test::Harness h(screen<MainMenuState>());
        EXPECT_DOUBLE_EQ(flx::G::camera->followLerp(), c.lerp) << c.cap;
    }
}

TEST_F(MainMenuTest, KeyLayoutFollowsTheSavedChoiceOnEveryVisit) {
    struct Case {
        nlohmann::json dfjk;
        KeyboardScheme scheme;
    } cases[] = {{true, KeyboardScheme::Solo()}, {false, KeyboardScheme::Duo(true)}, {nullptr, KeyboardScheme::Duo(true)}};
    for (const auto& c : cases) {
        // Clearing the scheme first means a match below can only come from the visit to the menu,
        // not from the case before.
        PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::None());
        flx::G::save.data()["dfjk"] = c.dfjk;
        // A missing choice (null) gives the same layout as false.
        flx::test::Harness h(screen<MainMenuState>());
        EXPECT_EQ(PlayerSettings::player1->controls->keyboardScheme, c.scheme) << c.dfjk;
    }
}

TEST_F(MainMenuTest, VersionTextInTheCorner) {
    flx::test::Harness h(screen<MainMenuState>());
    auto* menu = h.stateAs<MainMenuState>();
    EXPECT_EQ(menu->versionShit->text(), "v1.2 - Zev Weeks");
    EXPECT_EQ(menu->versionShit->x, 5);
    EXPECT_EQ(menu->versionShit->y, flx::G::height - 18);
    EXPECT_EQ(menu->versionShit->size(), 16);
}

TEST_F(MainMenuTest, RunningMusicIsKeptAndOnlyAQuietTrackIsRaised) {
    flx::test::Harness h(screen<MainMenuState>());
    const auto music = flx::G::sound.music;
    ASSERT_TRUE(music);
    EXPECT_NE(music->assetId().find("freakyMenu"), std::string::npos);
    // The volume checks below need a track that really plays, so only the checks above them run
    // without the music.
    if (!music->playing()) GTEST_SKIP() << "menu music missing from the run folder";

    music->setVolume(0.5);
    h.advanceSeconds(0.2);
    // From 0.5 the volume gains 0.1 in 0.2 s, a rate of half the full volume per second.
    EXPECT_NEAR(music->volume(), 0.6, 0.01);

    flx::G::switchState(flx::makeState<MainMenuState>());
    h.advance(1);
    // Compares the track object itself, so restarting the same music would fail here.
    EXPECT_EQ(flx::G::sound.music, music) << "a second visit keeps the track";
    music->setVolume(0.9);
    h.advanceSeconds(0.5);
    // At 0.9 the track is loud enough already: it is neither raised further nor pulled down.
    EXPECT_DOUBLE_EQ(music->volume(), 0.9);
}

TEST_F(MainMenuTest, AcceptFlashesAndFlickersThenIgnoresInput) {
    flx::test::Harness h(screen<MainMenuState>());
    auto* menu = h.stateAs<MainMenuState>();
    h.tap(KeyCode::ENTER);
    h.advance(1);
    EXPECT_TRUE(menu->selectedSomethin);
    EXPECT_EQ(countSound("confirmMenu"), 1);
    EXPECT_TRUE(flx::Flicker::isFlickering(menu->magenta));
    EXPECT_TRUE(flx::Flicker::isFlickering(item(*menu, 0)));

    // The key arrives while the flicker runs. Taking it would change the selection and so open a
    // different screen from the one confirmed.
    h.tap(KeyCode::DOWN);
    h.advance(1);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(countSound("scrollMenu"), 0);

    // Just before the chosen entry's screen opens the others are on their way out (1.3 s, quad out).
    h.advanceSeconds(0.9);
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(item(*menu, i)->alive) << i;
        EXPECT_GT(item(*menu, i)->alpha(), 0) << i;
        EXPECT_LT(item(*menu, i)->alpha(), 0.2) << i;
    }
    EXPECT_TRUE(item(*menu, 0)->alive);
    EXPECT_EQ(h.stateAs<MainMenuState>(), menu);
}

TEST_F(MainMenuTest, StoryModeAndFreePlayOpenWhenTheirEntryHasFlickered) {
    struct Case {
        std::vector<int> keys;
        const char* traceLine;
        bool story;
    } cases[] = {{{KeyCode::ENTER}, "Story Menu Selected", true},
                 {{KeyCode::DOWN, KeyCode::ENTER}, "Freeplay Menu Selected", false}};
    for (const auto& c : cases) {
        flx::test::Harness h(screen<MainMenuState>());
        for (int key : c.keys) {
            h.tap(key);
            h.advance(1);
        }
        // The flicker takes 0.96 s, so nothing is traced at 0.9 s and the extra 0.1 s carries it
        // past the end.
        h.advanceSeconds(0.9);
        EXPECT_FALSE(h.traced(c.traceLine));
        h.advanceSeconds(0.1);
        EXPECT_TRUE(h.traced("source/MainMenuState:"));
        EXPECT_TRUE(h.traced(c.traceLine));
        // The trace marks the request; the new state is in place one frame later.
        h.advance(1);
        EXPECT_EQ(h.stateAs<StoryMenuState>() != nullptr, c.story) << c.traceLine;
        EXPECT_EQ(h.stateAs<FreeplayState>() != nullptr, !c.story) << c.traceLine;
    }
}

TEST_F(MainMenuTest, TheChosenScreensPicturesAreDecodedDuringTheFlickerAndTakenByIt) {
    // A picture asked for under another id than the one the screen loads would be decoded for
    // nothing and held until the switch after.
    struct Case {
        int downs;
        const char* name;
        std::function<bool(flx::test::Harness&)> opened;
    } cases[] = {
        {0, "story mode", [](auto& h) { return h.template stateAs<StoryMenuState>() != nullptr; }},
        {1, "freeplay", [](auto& h) { return h.template stateAs<FreeplayState>() != nullptr; }},
        {3, "options", [](auto& h) { return h.template stateAs<OptionsMenu>() != nullptr; }},
    };
    for (const auto& c : cases) {
        flx::test::Harness h(screen<MainMenuState>());
        for (int i = 0; i < c.downs; ++i) press(h, KeyCode::DOWN);
        // Starting from none, the count after accept can only come from pictures requested for the
        // chosen screen.
        ASSERT_EQ(flx::PictureDecoder::pendingCount(), 0u) << c.name;
        press(h, KeyCode::ENTER);
        EXPECT_GE(flx::PictureDecoder::pendingCount(), 2u) << c.name;
        ASSERT_TRUE(h.advanceUntil([&] { return c.opened(h); }, 240)) << c.name;
        // Anything still pending here was decoded but not picked up by the screen that opened.
        EXPECT_EQ(flx::PictureDecoder::pendingCount(), 0u) << c.name;
    }
}

TEST_F(MainMenuTest, CreditsOpenWhenTheEntryHasFlickeredOnce) {
    flx::test::Harness h(screen<MainMenuState>());
    // Two steps down select the third entry, the credits.
    for (int key : {KeyCode::DOWN, KeyCode::DOWN, KeyCode::ENTER}) {
        h.tap(key);
        h.advance(1);
    }
    // 16 blinks of 0.06 s: 0.96 s.
    h.advanceSeconds(0.95);
    EXPECT_TRUE(h.stateAs<MainMenuState>());
    h.advanceSeconds(0.03);
    EXPECT_TRUE(h.stateAs<CreditsState>());
}

TEST_F(MainMenuTest, BackReturnsToTheTitleAndComesBeforeAcceptInTheSameFrame) {
    TitleState::initialized = true;  // a later visit: no intro
    struct Case {
        std::vector<int> keys;
        long confirmSounds;
    } cases[] = {{{KeyCode::ESCAPE}, 0}, {{KeyCode::BACKSPACE, KeyCode::ENTER}, 1}};
    // With both keys in one frame the confirm sound still plays, yet the title opens: back has
    // already requested its switch, while accept would request its own only after the flicker.
    for (const auto& c : cases) {
        flx::test::Harness h(screen<MainMenuState>());
        pressTogether(h, c.keys);
        EXPECT_TRUE(h.game().switchPending());
        EXPECT_EQ(countSound("confirmMenu"), c.confirmSounds);
        h.advance(1);
        EXPECT_TRUE(h.stateAs<TitleState>()) << c.keys.size();
        // This is longer than the 0.96 s flicker, so a callback that outlived the menu would have
        // fired by now and replaced the title.
        h.advanceSeconds(1.1);
        EXPECT_TRUE(h.stateAs<TitleState>()) << "the confirm effects died with the menu";
    }
}

} // namespace
