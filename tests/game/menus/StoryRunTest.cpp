/*
 * Plays the first story week from the main menu to its end with simulated keys and checks that
 * finishing it opens the next week. The fixture loads the asset library for the run, and a helper
 * stands in for the player, reading the notes of the play state and working four lane keys frame
 * by frame. The waits have frame limits, so a screen that does not come up ends in a failed
 * assertion instead of a hang.
 */
#include <gtest/gtest.h>

#include <array>
#include <typeinfo>

#include "gameplay/Conductor.h"
#include "gameplay/Note.h"
#include "gameplay/PlayState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "engine/game/SubState.h"
#include "engine/system/Assets.h"
#include "game/menus/HandOverFixture.h"

namespace {

using flx::KeyCode;

class StoryRun : public HandOverFixture {
protected:
    // The songs come from their own library: the run folder's manifests are read, as at start-up.
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the library is loaded and reset
        // while the base's surroundings still stand.
        HandOverFixture::SetUp();
        flx::Assets::init("./");
    }
    void TearDown() override {
        flx::Assets::reset();
        HandOverFixture::TearDown();
    }

    // Plays the player's notes of the running song by their lane keys until the play state has gone.
    static bool playSong(flx::test::Harness& h, int maxFrames) {
        // Indexed by a note's noteData: 0 is left, 1 down, 2 up and 3 right.
        const std::array<int, 4> laneKeys{KeyCode::LEFT, KeyCode::DOWN, KeyCode::UP, KeyCode::RIGHT};
        std::array<bool, 4> held{};
        for (int frame = 0; frame < maxFrames; ++frame) {
            // Looked up again in every pass, because advancing a frame can replace the state; null
            // counts as the song's end.
            auto* play = h.stateAs<PlayState>();
            if (!play) return true;
            std::array<bool, 4> tap{}, hold{};
            play->notes->forEach([&](const std::shared_ptr<Note>& note) {
                // The range check has to come before the lane is used as an index into the arrays
                // of four.
                if (!note->mustPress || note->noteData < 0 || note->noteData > 3) return;
                // Milliseconds until the note is due, negative once it is late. With strumTime
                // 1000 and the song at 1005 this is -5, so a tap note is pressed if it can be hit.
                const double ahead = note->strumTime - Conductor::songPosition;
                // Taps on their time, holds for as long as their pieces pass.
                if (note->isSustainNote) hold[note->noteData] |= note->canBeHit || (ahead < 80 && ahead > -80);
                else tap[note->noteData] |= ahead <= 0 && note->canBeHit;
            });
            for (int lane = 0; lane < 4; ++lane) {
                // A tap lasts one frame, so that the next one is a new press.
                if (held[lane] && !hold[lane]) {
                    // Releasing takes precedence: a tap that falls due while its key is still down
                    // gets the release in this frame and the press in the next.
                    h.release(laneKeys[lane]);
                    held[lane] = false;
                } else if ((tap[lane] || hold[lane]) && !held[lane]) {
                    h.press(laneKeys[lane]);
                    held[lane] = true;
                }
            }
            h.advance(1);
        }
        // Reached when the frame limit is used up; the last advance may still have ended the song,
        // hence the new lookup.
        if (auto* play = h.stateAs<PlayState>())
            ADD_FAILURE() << "still playing at " << Conductor::songPosition << " ms, sub-state "
                          << (play->subState() ? typeid(*play->subState()).name() : "none") << ", "
                          << play->notes->members.size() << " notes on screen, " << play->unspawnNotes.size()
                          << " to come, " << PlayState::misses << " misses, " << PlayState::sicks << " sicks";
        return h.stateAs<PlayState>() == nullptr;
    }
};

TEST_F(StoryRun, ANewPlayerFinishesWeekZeroAndFindsWeekOneOpen) {
    flx::test::Harness h(screen<MainMenuState>());
    press(h, KeyCode::ENTER);  // story mode
    ASSERT_TRUE(h.advanceUntil([&] { return h.stateAs<StoryMenuState>() != nullptr; }, 240));
    EXPECT_FALSE(StoryMenuState::weekUnlocked[1]);

    press(h, KeyCode::ENTER);  // week 0 on normal
    ASSERT_TRUE(h.advanceUntil([&] { return h.stateAs<PlayState>() != nullptr; }, 240));
    ASSERT_TRUE(playSong(h, 120 * 300)) << "the song ends";

    ASSERT_TRUE(h.advanceUntil([&] { return h.stateAs<StoryMenuState>() != nullptr; }, 240))
        << "the week's end goes back to the story menu";
    EXPECT_TRUE(flx::G::save.data().value("finishedTutorial", false));
    EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, true, false}));
    auto* menu = h.stateAs<StoryMenuState>();
    // The IDs of the remaining locks must match the closed weeks: index 2 is the one false entry
    // above.
    std::vector<int> locks;
    menu->grpLocks->forEach([&](const std::shared_ptr<flx::Sprite>& lock) { locks.push_back(lock->ID); });
    EXPECT_EQ(locks, std::vector<int>{2});

    press(h, KeyCode::DOWN);
    h.advance(1);
    EXPECT_TRUE(menu->difficultySelectors->visible) << "week 1 can be chosen";
}

} // namespace
