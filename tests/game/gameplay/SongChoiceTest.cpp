#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editor/ChartingState.h"
#include "engine/graphics/PictureDecoder.h"
#include "engine/input/KeyCode.h"
#include "game/gameplay/PlayFixture.h"
#include "gameplay/GameOverSubstate.h"
#include "gameplay/PauseSubState.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"

// Every way of choosing a song asks for its pictures at the choice, so that they decode while the
// screen hands over; the play state it leads to takes every one (a picture asked for under an id
// the play state does not load would be decoded for nothing).

namespace {

using flx::KeyCode;

class SongChoiceTest : public PlayFixture {
protected:
    // The key held for one frame; the release comes with the next.
    void press(int key) {
        harness->press(key);
        harness->advance(1);
        harness->release(key);
    }
    void tap(int key) {
        press(key);
        harness->advance(1);
    }

    // A play state of a generated chart, past its creation and first frames.
    void playing() {
        PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<PlayState>(); });
        harness->advance(2);
    }
};

TEST_F(SongChoiceTest, EveryChoiceAsksForTheSongsPicturesAndThePlayStateTakesThemAll) {
    struct Case {
        const char* name;
        std::function<void()> open;    // the screen the song is chosen on
        std::function<void()> choose;  // up to the choice's frame
    } cases[] = {
        {"free play", [this] { harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<FreeplayState>(); }); },
         [this] { press(KeyCode::ENTER); }},
        {"story menu, a week without an intro",
         [this] {
             StoryMenuState::weekUnlocked = {true, false, false};
             harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<StoryMenuState>(); });
         },
         [this] { press(KeyCode::ENTER); }},
        {"retry after a game over", [this] { playing(); },
         [this] {
             play()->health = -1;
             ASSERT_TRUE(harness->advanceUntil([this] { return harness->subStateAs<GameOverSubstate>() != nullptr; }, 600));
             harness->advance(240);
             press(KeyCode::ENTER);
         }},
        {"restart from the pause menu", [this] { playing(); },
         [this] {
             ASSERT_TRUE(harness->advanceUntil([this] { return !play()->startingSong; }, 2000));
             tap(KeyCode::ENTER);
             ASSERT_TRUE(harness->subStateAs<PauseSubState>());
             tap(KeyCode::DOWN);
             press(KeyCode::ENTER);
         }},
        {"the editor's play-test",
         [this] {
             PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
             harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<ChartingState>(); });
         },
         [this] { press(KeyCode::ENTER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        flx::PictureDecoder::waitIdle();
        ASSERT_EQ(flx::PictureDecoder::pendingCount(), 0u) << "before the choice";
        const flx::State* const chooser = harness->state();
        c.choose();
        if (HasFatalFailure()) return;
        // The stage, the cast, the HUD, judging and the count-in.
        EXPECT_GE(flx::PictureDecoder::pendingCount(), 10u);
        ASSERT_TRUE(harness->advanceUntil([&] { return play() && harness->state() != chooser; }, 600));
        EXPECT_EQ(flx::PictureDecoder::pendingCount(), 0u) << "taken by the play state";
        harness.reset();
    }
}

} // namespace
