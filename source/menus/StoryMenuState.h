#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/MenuCharacter.h"
#include "menus/MenuItem.h"
#include "shell/MusicBeatState.h"
#include "engine/core/Group.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"

// The story-mode selector and the week table: week-title rows with locks on weeks not yet earned,
// a difficulty picker, the week's track list, its characters and its best score. Accepting an
// unlocked week loads its first chart and, a second later, opens the week's intro or its first song.
class StoryMenuState : public MusicBeatState {
public:
    // Which weeks can be started: [true, false, false] at the start of a run; entries 1 and 2 follow
    // the save record each time the menu opens.
    static std::vector<bool> weekUnlocked;

    // The week table, index = week number.
    static inline const std::vector<std::vector<std::string>> weekData{
        {"Tutorial"},
        {"Moon-High", "Far-Heaven", "Space-Duel", "Galaxy"},
        {"Moon-High-X", "Far-Heaven-X", "Space-Duel-X", "Galaxy-X"},
    };
    const std::vector<std::vector<std::string>> weekCharacters{
        {"zev", "bf", "gf"},
        {"zev", "bf", "gf"},
        {"zev", "bf", "gf"},
    };
    const std::vector<std::string> weekNames{"Zev but he teaches you", "Zev", "Zev but Remixed"};

    int curWeek = 0;
    int curDifficulty = 1;  // 0 easy, 1 normal, 2 hard

    std::shared_ptr<flx::Text> scoreText;
    std::shared_ptr<flx::Text> txtWeekTitle;
    std::shared_ptr<flx::Text> txtTracklist;
    std::shared_ptr<flx::TypedGroup<MenuItem>> grpWeekText;
    std::shared_ptr<flx::TypedGroup<MenuCharacter>> grpWeekCharacters;
    std::shared_ptr<flx::TypedGroup<flx::Sprite>> grpLocks;
    std::shared_ptr<flx::Group> difficultySelectors;
    std::shared_ptr<flx::Sprite> sprDifficulty;
    std::shared_ptr<flx::Sprite> leftArrow;
    std::shared_ptr<flx::Sprite> rightArrow;

    int lerpScore = 0;
    int intendedScore = 0;

    bool movedBack = false;
    bool selectedWeek = false;
    bool stopspamming = false;

    void create() override;
    void update(double elapsed) override;
    // Starts decoding this screen's pictures on a worker, for the screen before it, which knows
    // this one comes next.
    static void decodeAhead();

    // Moves the selection by `step` weeks with wrap-around.
    void changeWeek(int step = 0);
    // Moves the difficulty by `step` with wrap-around and drops its name in.
    void changeDifficulty(int step = 0);
    // Characters, track list and best score of the selected week.
    void updateText();
    // Starts the selected week when it is unlocked.
    void selectWeek();

    // A story-progress key of the save record: a boolean as it is, a number by its integer part,
    // anything else (a missing key included) false.
    static bool progressFlag(const std::string& key);

    // The chart of a week's first song for a difficulty: "tutorial-easy", "moon-high", ...
    static std::string chartName(const std::string& song, int difficulty);

private:
    int weekCount() const { return static_cast<int>(weekData.size()); }
    bool selectedWeekUnlocked() const;
    void addWeekRows(double firstRowY);
    void addLock(const MenuItem& row, int week);
    void addDifficultySelector();
    // Loads the first chart of the week into the play state; false (traced) when it cannot be read.
    bool loadFirstChart();
    bool opensWithIntro() const;
    void startWeek();
};
