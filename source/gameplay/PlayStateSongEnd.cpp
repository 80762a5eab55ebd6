/*
 * Ends a song and picks the screen that follows. endSong silences the sound, stores the score and
 * then branches: offset testing goes to the options menu, a run outside story mode to the freeplay
 * menu, and story mode on through the playlist. There nextStorySong starts the front entry while
 * entries remain, and finishWeek closes the week once the list is empty. campaignScore and
 * storyPlaylist carry the week's state from one song to the next.
 */
#include "gameplay/PlayState.h"

#include <algorithm>

#include "engine/G.h"
#include "engine/core/Trace.h"
#include "engine/game/TransitionableState.h"
#include "engine/graphics/Object.h"
#include "engine/system/Json.h"
#include "gameplay/Highscore.h"
#include "gameplay/Week1FinishedState.h"
#include "menus/FreeplayState.h"
#include "menus/OptionsMenu.h"
#include "menus/StoryMenuState.h"
#include "shell/LoadingState.h"
#include "shell/CoolUtil.h"
#include "shell/Paths.h"

namespace {

constexpr const char* traceFile = "source/PlayState";

// Normal difficulty (1) has no suffix, so "fresh" stays "fresh" at 1 and becomes "fresh-hard" at
// 2.
std::string difficultySuffix(int difficulty) {
    if (difficulty == 0) return "-easy";
    if (difficulty == 2) return "-hard";
    return "";
}

// Where a finished week returns to.
std::shared_ptr<flx::State> storyMenu() { return flx::makeState<StoryMenuState>(); }

} // namespace

void PlayState::endSong() {
    canPause = false;
    // A replay played to its end is over: the next song is played, not played back.
    loadRep = false;
    if (flx::G::sound.music) flx::G::sound.music->setVolume(0);
    vocals->setVolume(0);
    secondaryVocals->setVolume(0);

    const bool autoplay = saved("autoplay");
    if (Song::boolOf(*SONG, "validScore") && !autoplay)
        Highscore::saveScore(Song::stringOf(*SONG, "song"), songScore, storyDifficulty);

    if (offsetTesting) {
        playMenuMusic();
        offsetTesting = false;
        LoadingState::loadAndSwitchState(flx::makeState<OptionsMenu>());
        flx::G::save.data()["offset"] = offsetTest;
        flx::G::save.flushSoon();
        return;
    }

    if (!isStoryMode) {
        flx::trace(traceFile, 1588, "WENT BACK TO FREEPLAY??");
        flx::G::switchState(flx::makeState<FreeplayState>());
        return;
    }

    // The front entry is the song just finished; it is removed first, so that front() in
    // nextStorySong is the song to play.
    campaignScore += songScore;
    if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());
    if (storyPlaylist.empty()) {
        finishWeek();
    } else {
        nextStorySong();
    }
}

void PlayState::nextStorySong() {
    // A reference into the playlist, so the list must not change before the chart is loaded.
    const std::string& next = storyPlaylist.front();
    const std::string chart = CoolUtil::lowerCase(next) + difficultySuffix(storyDifficulty);
    flx::trace(traceFile, 1571, "LOADING NEXT SONG");
    flx::trace(traceFile, 1572, chart);

    ChartSong song;
    try {
        // Loads into a local before SONG, the camera or the transition flags change, so a failed
        // load leaves them as they were.
        song = Song::loadFromJson(chart, next);
    } catch (const ChartLoadError& error) {
        // The week cannot go on: back to the story menu, the finished song's score already kept.
        FLX_TRACE(std::string("chart load failed: ") + error.what());
        flx::G::switchState(storyMenu());
        return;
    }

    // The songs of a week follow each other without a transition, the camera where it was.
    flx::TransitionableState::skipNextTransIn = true;
    flx::TransitionableState::skipNextTransOut = true;
    prevCamFollow = camFollow;
    SONG = song;
    if (flx::G::sound.music) flx::G::sound.music->stop();
    LoadingState::loadAndSwitchState(flx::makeState<PlayState>());
}

void PlayState::finishWeek() {
    playMenuMusic();
    transIn = flx::TransitionableState::defaultTransIn;
    transOut = flx::TransitionableState::defaultTransOut;

    const bool autoplay = saved("autoplay");
    if (Song::boolOf(*SONG, "validScore") && !autoplay)
        Highscore::saveWeekScore(storyWeek, campaignScore, storyDifficulty);

    // Practice and autoplay weeks return to the story menu without setting progress flags; only
    // week 1 gets its own finishing screen.
    std::shared_ptr<flx::State> next = storyMenu();
    if (!saved("practicemode") && !autoplay) {
        if (storyWeek == 0) flx::G::save.data()["finishedTutorial"] = true;
        if (storyWeek == 1) {
            flx::G::save.data()["finishedWeek1"] = true;
            next = flx::makeState<Week1FinishedState>();
        }
        // Progress reaches the disk at once (off the frame), not only at exit.
        if (storyWeek == 0 || storyWeek == 1) flx::G::save.flushSoon();
    }
    flx::G::switchState(next);
}

void PlayState::playMenuMusic() { flx::G::sound.playMusic(Paths::music("freakyMenu")); }
