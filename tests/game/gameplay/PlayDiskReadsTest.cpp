#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/graphics/PictureDecoder.h"
#include "engine/input/KeyCode.h"
#include "engine/system/Assets.h"
#include "game/gameplay/PlayFixture.h"
#include "gameplay/GameOverSubstate.h"
#include "gameplay/PauseSubState.h"
#include "support/ChartPresses.h"

// Once a play state has drawn its first frame of the count-in, nothing the song shows or plays
// (count-in pictures and sounds, rating pop-ups, combo digits, miss sounds, the song's audio, the
// texts' glyphs) is read from the disk: it was all loaded while the state was being built. The same
// holds for the pause menu and the game over screen from their first frame on.

namespace {

using flx::KeyCode;

constexpr double kFrame = 1.0 / 120;

class PlayDiskReadsTest : public PlayFixture {
protected:
    void boot(ChartSong song) {
        PlayState::SONG = std::move(song);
        flx::test::Harness::Options options;
        options.draw = true;  // texts paint their glyphs, pictures become textures
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<PlayState>(); }, options);
        harness->advance(1);
        ASSERT_TRUE(play());
    }

    // One frame, failing when it read a file; the keys given are held for it.
    void frameReadingNothing(const char* where) {
        const std::uint64_t before = flx::Assets::readCount();
        harness->advance(1, kFrame);
        EXPECT_EQ(flx::Assets::readCount(), before)
            << where << " read \"" << flx::Assets::lastRead() << "\" at song time " << Conductor::songPosition;
    }

    // Frames until `done` holds, none of them reading a file.
    void runReadingNothing(const char* where, const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            frameReadingNothing(where);
            if (HasFailure()) return;
        }
        ASSERT_TRUE(done()) << where << " did not get there";
    }
};

TEST_F(PlayDiskReadsTest, AWholeSongWithHitsAndMissesReadsNothingAfterTheCountInsFirstFrame) {
    option("practicemode", true);  // the misses never end the song early
    // The song's position bar and title are built as the music starts.
    option("songPosition", true);
    option("npsDisplay", true);
    // The busiest generated chart, on the stage with the most props.
    const ChartSong chart = Song::loadFromJson("galaxy-hard", "galaxy");
    flx::test::PressScript presses(flx::test::playerPresses(*chart, true));
    boot(chart);

    int maxCombo = 0;
    const auto send = [this](int key, bool down) { down ? harness->press(key) : harness->release(key); };
    for (int frame = 0; frame < 120 * 600; ++frame) {
        presses.beforeFrame(Conductor::songPosition + kFrame * 1000, send);
        frameReadingNothing("play");
        if (HasFailure()) break;
        // The song's end switches to the menus, which load their own pictures.
        if (!play() || !play()->canPause) break;
        maxCombo = std::max(maxCombo, play()->combo);
    }
    EXPECT_TRUE(presses.allSent()) << "the song ended before the last press";
    // What the run showed and played: pop-ups of several ratings, combo digits, misses.
    EXPECT_GT(PlayState::sicks, 0);
    EXPECT_GT(PlayState::goods + PlayState::bads + PlayState::shits, 0);
    EXPECT_GT(PlayState::misses, 0);
    EXPECT_GE(maxCombo, 10);
}

TEST_F(PlayDiskReadsTest, PauseAndGameOverReadNothingAfterTheirFirstFrame) {
    boot(chart({{true, {{3000, 0, 0}, {3400, 1, 0}}}}));
    runReadingNothing("count-in", [this] { return !play()->startingSong; }, 2000);

    // Pause: open, move through the menu, resume.
    harness->tap(KeyCode::ENTER);
    ASSERT_TRUE(harness->subStateAs<PauseSubState>());
    harness->release(KeyCode::ENTER);
    for (int key : {KeyCode::DOWN, KeyCode::UP, KeyCode::DOWN, KeyCode::DOWN}) {
        harness->press(key);
        frameReadingNothing("pause");
        harness->release(key);
        for (int i = 0; i < 30; ++i) frameReadingNothing("pause");
    }
    harness->press(KeyCode::UP);
    frameReadingNothing("pause");
    harness->release(KeyCode::UP);
    harness->press(KeyCode::UP);
    frameReadingNothing("pause");
    harness->release(KeyCode::UP);
    ASSERT_EQ(harness->subStateAs<PauseSubState>()->curSelected, 0);
    harness->press(KeyCode::ENTER);
    frameReadingNothing("resume");
    harness->release(KeyCode::ENTER);
    frameReadingNothing("resume");
    ASSERT_FALSE(harness->subStateAs<PauseSubState>());
    runReadingNothing("play after the pause", [this] { return Conductor::songPosition > 1500; }, 2000);

    // Game over: die, watch the death and the loop, retry.
    play()->health = -1;
    harness->advance(1);
    ASSERT_TRUE(harness->subStateAs<GameOverSubstate>());
    auto* over = harness->subStateAs<GameOverSubstate>();
    runReadingNothing("game over", [&] { return flx::G::sound.music && flx::G::sound.music->playing(); }, 1200);
    for (int i = 0; i < 120; ++i) frameReadingNothing("game over");
    // The retry asks for the song's pictures at once: the workers read them during the jingle.
    harness->press(KeyCode::ENTER);
    harness->advance(1, kFrame);
    harness->release(KeyCode::ENTER);
    ASSERT_TRUE(over->isEnding);
    EXPECT_GT(flx::PictureDecoder::pendingCount(), 0u);
    flx::PictureDecoder::waitIdle();
    // Up to the switch to the new play state, which loads the rest itself.
    runReadingNothing("retry", [this] { return harness->game().switchPending(); }, 600);
}

} // namespace
