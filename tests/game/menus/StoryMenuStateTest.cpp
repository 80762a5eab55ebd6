/*
 * Drives the story menu from opening to hand-over, then tests its rows and characters on their
 * own. The tests fill the save record or the score table before creating the harness, because the
 * menu takes its locks and score from them when it opens. Keys then change week and difficulty,
 * and an accepted week is checked through the static fields of the play state, which outlive the
 * menu. A pixel search measures what is really visible for the screen-edge test. The closing tests
 * work on single menu items and characters without the menu around them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "gameplay/Highscore.h"
#include "gameplay/PlayState.h"
#include "gameplay/ZevIntroState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuCharacter.h"
#include "menus/MenuItem.h"
#include "menus/StoryMenuState.h"
#include "game/menus/HandOverFixture.h"
#include "game/menus/ScratchRun.h"
#include "shell/Paths.h"
#include "engine/graphics/Frame.h"
#include "engine/graphics/Graphic.h"

namespace {

using flx::KeyCode;

class StoryMenuTest : public HandOverFixture {
};

TEST_F(StoryMenuTest, LocksAndUnlocksFollowTheSaveRecordEachTimeTheMenuOpens) {
    // unlocked is indexed by week, and lockedWeeks lists the IDs the lock sprites carry. The last
    // case shows that weeks open independently: 0.5 counts as 0 and keeps week 1 shut, while 2
    // opens week 2 behind it.
    struct Case {
        const char* name;
        nlohmann::json save;
        std::vector<bool> unlocked;
        std::vector<int> lockedWeeks;
    } cases[] = {
        {"fresh save", {}, {true, false, false}, {1, 2}},
        {"week 0 done", {{"finishedTutorial", true}}, {true, true, false}, {2}},
        {"week 1 done too", {{"finishedTutorial", true}, {"finishedWeek1", true}}, {true, true, true}, {}},
        {"a number counts by its integer part", {{"finishedTutorial", 0.5}, {"finishedWeek1", 2}}, {true, false, true}, {1}},
    };
    for (const auto& c : cases) {
        flx::G::save.data() = {{"fpsCap", 120}};
        // The empty case holds a null JSON value, which has no items, so the loop adds nothing.
        for (const auto& [key, value] : c.save.items()) flx::G::save.data()[key] = value;
        StoryMenuState::weekUnlocked = {true, true, true};  // what an earlier visit left
        flx::test::Harness h(screen<StoryMenuState>());
        auto* menu = h.stateAs<StoryMenuState>();
        EXPECT_EQ(StoryMenuState::weekUnlocked, c.unlocked) << c.name;
        std::vector<int> locks;
        menu->grpLocks->forEach([&](const std::shared_ptr<flx::Sprite>& lock) { locks.push_back(lock->ID); });
        EXPECT_EQ(locks, c.lockedWeeks) << c.name;
    }
}

TEST_F(StoryMenuTest, ALockedWeekIsDimmedHidesTheDifficultyAndIgnoresAccept) {
    flx::test::Harness h(screen<StoryMenuState>());
    auto* menu = h.stateAs<StoryMenuState>();
    h.advance(1);
    EXPECT_TRUE(menu->difficultySelectors->visible);
    EXPECT_EQ(menu->grpWeekText->members[0]->alpha(), 1);

    // With a fresh save week 1 is locked, but it can still be selected.
    press(h, KeyCode::DOWN);
    EXPECT_EQ(menu->curWeek, 1);
    EXPECT_FALSE(menu->difficultySelectors->visible);
    // The selected row is dimmed with the others; for the open week 0 above it was at full
    // strength.
    for (const auto& row : menu->grpWeekText->members) EXPECT_EQ(row->alpha(), 0.6);

    press(h, KeyCode::ENTER);
    EXPECT_FALSE(menu->selectedWeek);
    EXPECT_EQ(countSound("confirmMenu"), 0);
    EXPECT_EQ(PlayState::SONG, nullptr);

    // The lock rides with its row (a frame behind while the rows ease into place).
    h.advance(300);
    menu->grpLocks->forEach([&](const std::shared_ptr<flx::Sprite>& lock) {
        EXPECT_NEAR(lock->y, menu->grpWeekText->members[lock->ID]->y, 1e-6);
    });
    EXPECT_NEAR(menu->grpWeekText->members[1]->y, 480, 1e-6) << "the selected row settles at 480";
}

TEST_F(StoryMenuTest, WeeksAndDifficultiesWrapAtBothEnds) {
    flx::test::Harness h(screen<StoryMenuState>());
    auto* menu = h.stateAs<StoryMenuState>();
    // From week 0 Up goes to the last of the three weeks, and Down from there returns to 0. The
    // difficulty steps below therefore run on the open week.
    press(h, KeyCode::UP);
    EXPECT_EQ(menu->curWeek, 2);
    press(h, KeyCode::DOWN);
    EXPECT_EQ(menu->curWeek, 0);
    EXPECT_EQ(countSound("scrollMenu"), 2);

    // The menu opens on difficulty 1, so the steps run 2, 0, 2, 1 and cross the ends in both
    // directions. The offset belongs to the picture shown: the same 20 for easy and hard, 70 for
    // normal.
    struct Step {
        int key;
        int difficulty;
        const char* animation;
        double offsetX;
    } steps[] = {{KeyCode::RIGHT, 2, "hard", 20}, {KeyCode::RIGHT, 0, "easy", 20},
                 {KeyCode::LEFT, 2, "hard", 20},  {KeyCode::LEFT, 1, "normal", 70}};
    for (const auto& s : steps) {
        press(h, s.key);
        EXPECT_EQ(menu->curDifficulty, s.difficulty);
        EXPECT_EQ(menu->sprDifficulty->animation.name(), s.animation);
        EXPECT_EQ(menu->sprDifficulty->offset.x, s.offsetX);
    }
}

TEST_F(StoryMenuTest, TheDifficultyNameDropsInFromAboveTheArrows) {
    flx::test::Harness h(screen<StoryMenuState>());
    auto* menu = h.stateAs<StoryMenuState>();
    const double arrowY = menu->leftArrow->y;
    h.tap(KeyCode::RIGHT);
    h.advance(1);
    // The tween's first step ran in the frame after the key's.
    EXPECT_LT(menu->sprDifficulty->alpha(), 0.5);
    EXPECT_LT(menu->sprDifficulty->y, arrowY);
    // Long enough for the tween to finish: the name travels 30 pixels, from 15 above the arrow's y
    // to 15 below it.
    h.advanceSeconds(0.07);
    EXPECT_DOUBLE_EQ(menu->sprDifficulty->y, arrowY + 15);
    EXPECT_DOUBLE_EQ(menu->sprDifficulty->alpha(), 1);

    // A change of 0 keeps the difficulty but starts the drop again. No frame runs before the
    // checks, so they see its starting values.
    menu->changeDifficulty(0);
    EXPECT_DOUBLE_EQ(menu->sprDifficulty->y, arrowY - 15);
    EXPECT_DOUBLE_EQ(menu->sprDifficulty->alpha(), 0);
}

TEST_F(StoryMenuTest, TrackListTitleAndCharactersFollowTheWeek) {
    // Stored before the harness is made, because the locks are worked out when the menu opens.
    flx::G::save.data()["finishedTutorial"] = true;
    flx::test::Harness h(screen<StoryMenuState>());
    auto* menu = h.stateAs<StoryMenuState>();
    EXPECT_EQ(menu->txtTracklist->text(), "TRACKS\n\nTUTORIAL");
    press(h, KeyCode::DOWN);
    EXPECT_EQ(menu->txtTracklist->text(), "TRACKS\n\nMOON-HIGH\nFAR-HEAVEN\nSPACE-DUEL\nGALAXY");
    EXPECT_TRUE(h.traced("TRACKS\n\nMOON-HIGH"));
    EXPECT_EQ(menu->txtWeekTitle->text(), "ZEV");
    // The title's right edge stays 10 pixels from the screen's, however long the text is.
    EXPECT_DOUBLE_EQ(menu->txtWeekTitle->x, flx::G::width - (menu->txtWeekTitle->width + 10));
    // Centred and then moved left by 35% of the screen width, so the middle of the list lies at
    // 15% whatever its own width.
    EXPECT_DOUBLE_EQ(menu->txtTracklist->x, (flx::G::width - menu->txtTracklist->width) / 2 - flx::G::width * 0.35);

    const char* keys[] = {"zev", "bf", "gf"};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(menu->grpWeekCharacters->members[k]->animation.name(), keys[k]);
}

TEST_F(StoryMenuTest, WeekScoreClimbsByHalvingTheGap) {
    Highscore::songScores["week0"] = 1000;
    flx::test::Harness h(screen<StoryMenuState>());
    auto* menu = h.stateAs<StoryMenuState>();
    EXPECT_EQ(menu->intendedScore, 1000);
    // Each frame adds half the gap and drops the fraction: 500, 750, 875, 937, 968, 984, 992, 996,
    // 998, 999. From 999 the next value would be 999.5, which is cut to 999 again, so the last two
    // frames change nothing.
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        h.advance(1);
        shown.push_back(menu->lerpScore);
    }
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 4), (std::vector<int>{500, 750, 875, 937}));
    EXPECT_EQ(shown.back(), 999) << "the counter stays one point short";
    EXPECT_EQ(menu->scoreText->text(), "WEEK SCORE:999");
}

TEST_F(StoryMenuTest, AcceptLoadsTheFirstChartAndHandsOverAfterOneSecond) {
    // The keys start from week 0 on difficulty 1: Left gives easy, while Down and Right give week
    // 1 on hard. playlist is the number of songs queued, the same as in the week's track list.
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* song;  // the chart's "song" field
        int week;
        int difficulty;
        std::size_t playlist;
        bool cutscene;
    } cases[] = {
        {"week 0 on easy", {KeyCode::LEFT}, "Tutorial", 0, 0, 1, false},
        {"week 1 on hard", {KeyCode::DOWN, KeyCode::RIGHT}, "Moon-High", 1, 2, 4, true},
    };
    for (const auto& c : cases) {
        // Week 1 would refuse the accept without this key.
        flx::G::save.data()["finishedTutorial"] = true;
        flx::test::Harness h(screen<StoryMenuState>());
        auto* menu = h.stateAs<StoryMenuState>();
        for (int key : c.keys) press(h, key);
        press(h, KeyCode::ENTER);
        // Stops the test here on failure, since the next line dereferences the chart.
        ASSERT_TRUE(PlayState::SONG) << c.name;
        EXPECT_EQ(PlayState::SONG->value("song", ""), c.song) << c.name;
        EXPECT_EQ(PlayState::storyWeek, c.week) << c.name;
        EXPECT_EQ(PlayState::storyDifficulty, c.difficulty) << c.name;
        EXPECT_EQ(PlayState::storyPlaylist.size(), c.playlist) << c.name;
        EXPECT_TRUE(PlayState::isStoryMode) << c.name;
        EXPECT_EQ(Paths::currentLevel, "week" + std::to_string(c.week)) << c.name;
        EXPECT_EQ(countSound("confirmMenu"), 1) << c.name;
        EXPECT_TRUE(menu->grpWeekText->members[c.week]->isFlashing) << c.name;
        EXPECT_EQ(menu->grpWeekCharacters->members[1]->animation.name(), "bfConfirm") << c.name;

        // Up, Down and Back do nothing now; a second Accept repeats the load but not the effects.
        press(h, KeyCode::UP);
        press(h, KeyCode::ESCAPE);
        press(h, KeyCode::ENTER);
        EXPECT_EQ(menu->curWeek, c.week) << c.name;
        EXPECT_EQ(countSound("confirmMenu"), 1) << c.name;

        // Still short of one second together with the few frames above. The 30 frames allowed next
        // carry the clock past it, so a hand-over that is too early or too late fails.
        h.advanceSeconds(0.9);
        EXPECT_EQ(h.stateAs<StoryMenuState>(), menu) << c.name;
        ASSERT_TRUE(h.advanceUntil([&] { return h.stateAs<StoryMenuState>() == nullptr; }, 30)) << c.name;
        // Week 1 goes through the intro screen first; week 0 goes straight to play.
        EXPECT_EQ(h.stateAs<ZevIntroState>() != nullptr, c.cutscene) << c.name;
        EXPECT_EQ(h.stateAs<PlayState>() != nullptr, !c.cutscene) << c.name;
        // Passes when there is no music, when it has stopped, or when another track is playing.
        EXPECT_FALSE(flx::G::sound.music && flx::G::sound.music->playing() &&
                     flx::G::sound.music->assetId().find("freakyMenu") != std::string::npos)
            << c.name << ": the menu music stops";
    }
}

TEST_F(StoryMenuTest, BackLeavesForTheMainMenuWithTheCancelSound) {
    flx::test::Harness h(screen<StoryMenuState>());
    auto* menu = h.stateAs<StoryMenuState>();
    // The switch is still pending after this call, so the menu behind the pointer exists for the
    // next check; press() would run one frame more.
    pressTogether(h, {KeyCode::ESCAPE});
    EXPECT_TRUE(menu->movedBack);
    EXPECT_EQ(countSound("cancelMenu"), 1);
    h.advance(1);
    EXPECT_TRUE(h.stateAs<MainMenuState>());
}

TEST_F(StoryMenuTest, AChartThatCannotBeReadKeepsTheMenuUsable) {
    // Declared before the harness, so the game starts inside the scratch folder and ends before
    // the old working directory returns. Just the tutorial folder is replaced; the rest of the run
    // folder is there as usual.
    flx::test::ScratchRun run({"assets/data/tutorial"});
    run.write("assets/data/tutorial/tutorial.json", "{\"song\": ");
    flx::test::Harness h(screen<StoryMenuState>());
    auto* menu = h.stateAs<StoryMenuState>();
    press(h, KeyCode::ENTER);
    EXPECT_TRUE(h.traced("chart load failed: tutorial"));
    EXPECT_FALSE(menu->selectedWeek);
    // The accept is noted although no week was selected, so the two flags differ after a failed
    // load.
    EXPECT_TRUE(menu->stopspamming);
    // Waits past the one-second delay that a successful accept has before it hands over.
    h.advanceSeconds(1.5);
    EXPECT_EQ(h.stateAs<StoryMenuState>(), menu) << "no hand-over without a chart";
    press(h, KeyCode::DOWN);
    EXPECT_EQ(menu->curWeek, 1) << "the keys work again";
}

// The box of a sprite's lit pixels on the screen (scale 1, no scrolling), or nothing when none is lit.
std::optional<flx::Rect> litBox(const flx::Sprite& sprite) {
    const flx::Frame* frame = sprite.frame();
    if (!sprite.visible || !frame || !sprite.graphic()) return std::nullopt;
    const flx::Graphic& picture = *sprite.graphic();
    // The picture may still be waiting to be painted, and its pixels have to be there before they
    // are read.
    picture.paintIfPending();
    // Adding a pixel's sheet position to this gives its screen position. With sprite x 100, offset
    // 20, frame offset 5 and region x 64, left is 21, and sheet column 70 lands on 91.
    const double left = sprite.x - sprite.offset.x + frame->offset.x - frame->region.x;
    const double top = sprite.y - sprite.offset.y + frame->offset.y - frame->region.y;
    std::optional<flx::Rect> box;
    for (int py = static_cast<int>(frame->region.y); py < frame->region.y + frame->region.height; ++py) {
        for (int px = static_cast<int>(frame->region.x); px < frame->region.x + frame->region.width; ++px) {
            // The top byte is the alpha, so a faintly visible pixel counts as lit.
            if ((picture.pixel(px, py) >> 24) == 0) continue;
            const double x = left + px, y = top + py;
            if (!box) box = flx::Rect{x, y, 1, 1};
            // The far edges are taken before x and y move. For a box at 5 of width 1 and a new
            // pixel at 3, right stays 6, x becomes 3 and the width 3; computed afterwards, the
            // width would come out too small.
            const double right = std::max(box->x + box->width, x + 1), bottom = std::max(box->y + box->height, y + 1);
            box->x = std::min(box->x, x);
            box->y = std::min(box->y, y);
            box->width = right - box->x;
            box->height = bottom - box->y;
        }
    }
    return box;
}

TEST_F(StoryMenuTest, NothingOfTheMenuIsCutByTheScreensEdge) {
    // With these two keys the three weeks are open; a locked week hides its difficulty, and litBox
    // would find nothing to measure.
    flx::G::save.data()["finishedTutorial"] = true;
    flx::G::save.data()["finishedWeek1"] = true;
    flx::test::Harness::Options drawn;
    drawn.draw = true;
    flx::test::Harness h(screen<StoryMenuState>(), drawn);
    auto* menu = h.stateAs<StoryMenuState>();
    for (int week = 0; week < 3; ++week) {
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            // Three presses go once round the difficulties, so the next week starts from the same
            // one. The key comes before the check, which is why the message reads curDifficulty
            // and not the loop counter.
            press(h, KeyCode::RIGHT);
            h.advanceSeconds(0.5);  // the difficulty name has dropped in, the score has climbed
            const std::pair<const char*, flx::Sprite*> pieces[] = {
                {"left arrow", menu->leftArrow.get()},  {"difficulty", menu->sprDifficulty.get()},
                {"right arrow", menu->rightArrow.get()}, {"track list", menu->txtTracklist.get()},
                {"week title", menu->txtWeekTitle.get()}, {"score", menu->scoreText.get()}};
            for (const auto& [name, piece] : pieces) {
                const auto box = litBox(*piece);
                ASSERT_TRUE(box) << name;
                const std::string where = std::string(name) + ", week " + std::to_string(week) + ", difficulty " +
                                          std::to_string(menu->curDifficulty);
                EXPECT_GE(box->x, 0) << where;
                EXPECT_GE(box->y, 0) << where;
                EXPECT_LE(box->x + box->width, flx::G::width) << where;
                EXPECT_LE(box->y + box->height, flx::G::height) << where;
            }
        }
        press(h, KeyCode::DOWN);
    }
}

TEST(MenuItemTest, FlashesInHalfCyclesAndGuardsItsDivisors) {
    // The cycle is a tenth of a second counted in steps: 12 at 120 a second, 6 at 60. A step of
    // 0.5 would give 0.2 and is raised to 1.
    EXPECT_EQ(MenuItem::flashCycleFor(1.0 / 120), 12);
    EXPECT_EQ(MenuItem::flashCycleFor(1.0 / 60), 6);
    EXPECT_EQ(MenuItem::flashCycleFor(0), 12) << "no time step counts as the fixed one";
    EXPECT_EQ(MenuItem::flashCycleFor(0.5), 1) << "a long step still gives a cycle";
    EXPECT_DOUBLE_EQ(MenuItem::easeFor(120), 0.085);
    EXPECT_DOUBLE_EQ(MenuItem::easeFor(0), 1) << "a damaged cap snaps instead of overshooting";
}

class MenuItemFlash : public MenuFixture {};

TEST_F(MenuItemFlash, AFlashingRowLightsTheSecondHalfOfEachCycle) {
    // An empty screen gives the row a running game without a menu that would update it too.
    flx::test::Harness h(screen<flx::State>());
    MenuItem row(0, 0, 0);
    // The pattern below is written for a cycle of 12 and means nothing for another length.
    ASSERT_EQ(row.fakeFramerate, 12);
    std::string pattern;
    const auto frame = [&] {
        row.update(1.0 / 120);
        pattern += row.week->color() == MenuItem::kFlashColor ? '#' : '.';
    };
    frame();
    EXPECT_EQ(pattern, ".") << "a row that is not flashing stays white";
    pattern.clear();
    row.startFlashing();
    for (int i = 0; i < 24; ++i) frame();
    // The counter goes up before the colour is chosen, and counts 6 to 11 of each 12 are lit.
    // Calls 1 to 5 are therefore dark, 6 to 11 lit, 12 to 17 dark, 18 to 23 lit, and 24 begins the
    // next dark half.
    EXPECT_EQ(pattern, ".....######......######.");
}

TEST_F(MenuItemFlash, CharactersTakeTheirPlacementRow) {
    flx::test::Harness h(screen<flx::State>());
    MenuCharacter left(0, 100, 0.5, false);
    // Taken before the character is set, to show that the new picture does not resize the box.
    const double width = left.width;
    left.setCharacter("gf");
    EXPECT_EQ(left.offset.x, 50);
    EXPECT_EQ(left.offset.y, 80);
    EXPECT_TRUE(left.flipX) << "the row is flipped, the place is not";
    EXPECT_EQ(left.width, width) << "the hit box stays";

    MenuCharacter middle(450, 25, 0.9, true);
    middle.setCharacter("bf");
    // A flip of the place and one of the character's row cancel out. The unknown key below has no
    // flip of its own, so the place's flip shows again.
    EXPECT_FALSE(middle.flipX) << "both flipped";
    middle.setCharacter("someone");
    EXPECT_TRUE(middle.visible);
    EXPECT_EQ(middle.offset.x, 0) << "an unknown key stands at no offset";
    EXPECT_TRUE(middle.flipX);
    middle.setCharacter("");
    EXPECT_FALSE(middle.visible);
}

} // namespace
