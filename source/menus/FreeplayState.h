#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameplay/HealthIcon.h"
#include "menus/Alphabet.h"
#include "menus/SongMetadata.h"
#include "shell/MusicBeatState.h"
#include "engine/core/Group.h"
#include "engine/graphics/Text.h"

// Free play: every song the story progress has opened, in a scrolling list with its character's
// icon, the personal best of the selected song and difficulty, and the difficulty's name. Accept
// plays the song on its own.
class FreeplayState : public MusicBeatState {
public:
    std::vector<SongMetadata> songs;
    int curSelected = 0;
    int curDifficulty = 1;  // 0 easy, 1 normal, 2 hard

    std::shared_ptr<flx::TypedGroup<Alphabet>> grpSongs;
    std::vector<std::shared_ptr<HealthIcon>> iconArray;
    std::shared_ptr<flx::Text> scoreText;
    std::shared_ptr<flx::Text> diffText;

    // The best score shown, catching up with the stored one.
    int lerpScore = 0;
    int intendedScore = 0;

    void addSong(const std::string& songName, int weekNum, const std::string& songCharacter);
    void addWeek(const std::vector<std::string>& names, int weekNum,
                 const std::vector<std::string>& characters = {"bf"});

    void create() override;
    void update(double elapsed) override;
    // Starts decoding this screen's pictures on a worker, for the screen before it, which knows
    // this one comes next.
    static void decodeAhead();

    // Moves the selection with wrap-around (with the scroll sound, also for a step of 0).
    void changeSelection(int step = 0);
    // Moves the difficulty with wrap-around.
    void changeDiff(int step = 0);

    // One frame of the shown score: 40 % of the gap, then a snap once within 10 points.
    static int nextLerpScore(int shown, int stored);

private:
    void buildList();
    void addRows();
    void playSelected();
};
