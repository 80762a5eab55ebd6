#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/ChartingState.h"
#include "engine/graphics/AheadGraphics.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/PictureDecoder.h"
#include "engine/input/KeyCode.h"
#include "game/gameplay/PlayFixture.h"
#include "gameplay/Character.h"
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

    // Boots a screen: headless, or, in a window, drawn through SDL's software renderer as a window
    // without a graphics card draws it (textures made).
    void open(flx::StateFactory screen) {
        harness = std::make_unique<flx::test::Harness>(std::move(screen),
                                                       flx::test::Harness::Options{.draw = inWindow, .rasterise = inWindow});
    }

    // A play state of a generated chart, past its creation and first frames.
    void playing() {
        PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
        open([] { return flx::makeState<PlayState>(); });
        harness->advance(2);
    }

    struct Choice {
        const char* name;
        std::function<void()> open;    // the screen the song is chosen on
        std::function<void()> choose;  // up to the choice's frame
        bool replay = false;           // chosen over a play state of the same song
    };
    std::vector<Choice> choices() {
        return {
            {"free play", [this] { open([] { return flx::makeState<FreeplayState>(); }); },
             [this] { press(KeyCode::ENTER); }},
            {"story menu, a week without an intro",
             [this] {
                 StoryMenuState::weekUnlocked = {true, false, false};
                 open([] { return flx::makeState<StoryMenuState>(); });
             },
             [this] { press(KeyCode::ENTER); }},
            {"retry after a game over", [this] { playing(); },
             [this] {
                 play()->health = -1;
                 ASSERT_TRUE(harness->advanceUntil([this] { return harness->subStateAs<GameOverSubstate>() != nullptr; }, 600));
                 harness->advance(240);
                 press(KeyCode::ENTER);
             },
             true},
            {"restart from the pause menu", [this] { playing(); },
             [this] {
                 ASSERT_TRUE(harness->advanceUntil([this] { return !play()->startingSong; }, 2000));
                 tap(KeyCode::ENTER);
                 ASSERT_TRUE(harness->subStateAs<PauseSubState>());
                 tap(KeyCode::DOWN);
                 press(KeyCode::ENTER);
             },
             true},
            {"the editor's play-test",
             [this] {
                 PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
                 open([] { return flx::makeState<ChartingState>(); });
             },
             [this] { press(KeyCode::ENTER); }},
        };
    }

    bool inWindow = false;
};

TEST_F(SongChoiceTest, EveryChoiceAsksForTheSongsPicturesAndThePlayStateTakesThemAll) {
    for (const Choice& c : choices()) {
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

// In a window the song's pictures become textures while the chooser hands over, and a replay keeps
// the pictures its play state showed instead of decoding them again.
TEST_F(SongChoiceTest, InAWindowEveryChoiceMakesTheSongsPicturesAheadAndTheirPlayStateTakesThemAll) {
    inWindow = true;
    const std::string player = Character::atlasImage("bf");
    for (const Choice& c : choices()) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_TRUE(flx::AheadGraphics::active());
        flx::PictureDecoder::waitIdle();
        ASSERT_EQ(flx::PictureDecoder::pendingCount() + flx::AheadGraphics::count(), 0u) << "before the choice";
        const auto shown = c.replay ? flx::Graphic::fromAsset(player) : nullptr;
        const flx::State* const chooser = harness->state();
        c.choose();
        if (HasFatalFailure()) return;
        EXPECT_GE(flx::PictureDecoder::pendingCount() + flx::AheadGraphics::count(), 10u);
        ASSERT_TRUE(harness->advanceUntil([&] { return play() && harness->state() != chooser; }, 600));
        EXPECT_EQ(flx::PictureDecoder::pendingCount(), 0u) << "taken by the play state";
        EXPECT_EQ(flx::AheadGraphics::count(), 0u) << "taken by the play state";
        if (shown) {
            EXPECT_EQ(flx::Graphic::fromAsset(player), shown) << "kept, not decoded again";
        }
        harness.reset();
    }
}

} // namespace
