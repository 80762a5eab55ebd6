/*
 * Lists the songs that story progress has opened and starts the chosen one. create fills the song
 * list, then makes a row and an icon for each entry in the same order, and only then selects one,
 * because selecting indexes all three by curSelected. Every frame update raises the music volume,
 * moves the shown score towards intendedScore and handles the keys. Changing song or difficulty
 * looks intendedScore up again, since the best score depends on both.
 */
#include "menus/FreeplayState.h"

#include <cmath>
#include <cstdlib>

#include "gameplay/Highscore.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "shell/CoolUtil.h"
#include "shell/Discord.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "engine/G.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/graphics/Graphic.h"

namespace {

constexpr double kMusicTargetVolume = 0.7;
constexpr double kMusicFadeRate = 0.5;  // volume per second
constexpr double kScrollVolume = 0.4;
const char* const kBackground = "menuBGBlue";

} // namespace

void FreeplayState::addSong(const std::string& songName, int weekNum, const std::string& songCharacter) {
    songs.emplace_back(songName, weekNum, songCharacter);
}

void FreeplayState::addWeek(const std::vector<std::string>& names, int weekNum,
                            const std::vector<std::string>& characters) {
    SongMetadata::addWeek(songs, names, weekNum, characters);
}

void FreeplayState::buildList() {
    // These two songs need no progress, so the list is never empty, which the wrap-around and
    // indexing in changeSelection rely on.
    addSong("Tutorial", 0, "zev");
    addSong("SongOne", 1, "bf-pixel");
    if (StoryMenuState::progressFlag("finishedTutorial"))
        addWeek({"Moon-High", "Far-Heaven", "Space-Duel", "Galaxy"}, 1, {"zev"});
    if (StoryMenuState::progressFlag("finishedWeek1"))
        addWeek({"Moon-High-X", "Far-Heaven-X", "Space-Duel-X", "Galaxy-X"}, 2, {"zev"});
}

void FreeplayState::decodeAhead() {
    flx::Graphic::decodeAhead(Paths::image(kBackground));
    AlphaCharacter::decodeAhead();
}

void FreeplayState::create() {
    buildList();
    DiscordClient::changePresence("In the Menus", std::nullopt);

    add(std::make_shared<flx::Sprite>(0, 0, Paths::image(kBackground)));

    grpSongs = std::make_shared<flx::TypedGroup<Alphabet>>();
    add(grpSongs);
    addRows();

    scoreText = std::make_shared<flx::Text>(flx::G::width * 0.7, 5, 0, "", 32);
    scoreText->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, flx::TextAlign::RIGHT);

    // Goes in before both texts so that it lies behind them. On a screen 1280 wide it starts at
    // 890 and is 448 wide, enough to reach past the right edge.
    auto scoreBG = std::make_shared<flx::Sprite>(scoreText->x - 6, 0);
    scoreBG->makeGraphic(flx::truncInt(flx::G::width * 0.35), 66, 0xFF000000);
    scoreBG->setAlpha(0.6);
    add(scoreBG);

    diffText = std::make_shared<flx::Text>(scoreText->x, scoreText->y + 36, 0, "", 24);
    diffText->setFont(scoreText->font());
    add(diffText);
    add(scoreText);

    // With a step of 0 these move nothing but fill in the highlight, row targets, score and
    // difficulty name. The rows, icons and diffText must exist by now.
    changeSelection();
    changeDiff();

    MusicBeatState::create();
}

void FreeplayState::addRows() {
    for (std::size_t i = 0; i < songs.size(); ++i) {
        // The y given here is only a starting point: as a menu item the row eases to the place its
        // targetY stands for.
        auto row = std::make_shared<Alphabet>(0, 70.0 * static_cast<double>(i) + 30, songs[i].songName, true, false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpSongs->add(row);

        auto icon = std::make_shared<HealthIcon>(songs[i].songCharacter);
        icon->sprTracker = row;
        iconArray.push_back(icon);
        add(icon);
    }
}

int FreeplayState::nextLerpScore(int shown, int stored) {
    // From 0 towards 1000 the shown score runs 400, 640, 784, 870. Rounding down would stall a
    // rising score just short of its goal (998 gives 998.8, then 998 again), so the snap below
    // finishes the move.
    int next = flx::truncInt(std::floor(shown + (static_cast<double>(stored) - shown) * 0.4));
    // Widened to long long so that the difference of two distant int scores cannot overflow.
    if (std::abs(static_cast<long long>(next) - stored) <= 10) next = stored;
    return next;
}

void FreeplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);

    const auto& music = flx::G::sound.music;
    // There may be no music playing, hence the null test. From silence the rise to 0.7 takes about
    // 1.4 seconds; the last step may end slightly above it.
    if (music && music->volume() < kMusicTargetVolume) music->setVolume(music->volume() + kMusicFadeRate * flx::G::elapsed);

    lerpScore = nextLerpScore(lerpScore, intendedScore);
    scoreText->setText("PERSONAL BEST:" + std::to_string(lerpScore));

    Controls& input = controls();
    const bool upP = input.UP_P();
    const bool downP = input.DOWN_P();
    const bool accepted = input.ACCEPT();
    if (upP) changeSelection(-1);
    if (downP) changeSelection(1);
    if (input.LEFT_P()) changeDiff(-1);
    if (input.RIGHT_P()) changeDiff(1);
    if (input.BACK()) flx::G::switchState(flx::makeState<MainMenuState>());
    // Comes after the moves, so a selection or difficulty change in the same frame already counts
    // for the song that starts.
    if (accepted) playSelected();
}

void FreeplayState::playSelected() {
    const SongMetadata& song = songs.at(curSelected);
    const std::string folder = CoolUtil::lowerCase(song.songName);
    const std::string chart = Highscore::formatSong(folder, curDifficulty);
    FLX_TRACE(chart);
    try {
        // A failed load throws before the assignment, so PlayState keeps its previous chart, and
        // the fields below stay untouched too.
        PlayState::SONG = Song::loadFromJson(chart, folder);
    } catch (const ChartLoadError& error) {
        // No such chart at this difficulty: stay on the list.
        FLX_TRACE("chart load failed: " + chart + ": " + error.what());
        return;
    }
    // Set before decodeAhead and the switch, so the play state finds its mode, difficulty and week
    // in place when it is made.
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = curDifficulty;
    PlayState::storyWeek = song.week;
    Paths::setCurrentLevel("week" + std::to_string(song.week));
    FLX_TRACE("CUR WEEK" + std::to_string(song.week));
    // The song's pictures decode while the list fades out.
    PlayState::decodeAhead();
    LoadingState::loadAndSwitchState(flx::makeState<PlayState>());
}

void FreeplayState::changeSelection(int step) {
    flx::G::sound.play(Paths::sound("scrollMenu"), kScrollVolume);

    const int count = static_cast<int>(songs.size());
    curSelected += step;
    // With six songs, up from 0 gives -1 and lands on 5, and down from 5 gives 6 and lands on 0. A
    // step beyond the list lands on an end; it does not wrap by the remainder.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    intendedScore = Highscore::getScore(songs[curSelected].songName, curDifficulty);

    for (const auto& icon : iconArray) icon->setAlpha(0.6);
    iconArray[curSelected]->setAlpha(1);

    for (std::size_t n = 0; n < grpSongs->members.size(); ++n) {
        Alphabet& row = *grpSongs->members[n];
        // The row's distance from the selection: with row 2 selected, rows 0 to 3 get -2, -1, 0
        // and 1. These are whole numbers, so the exact comparison with 0 below picks out just the
        // selected row.
        row.targetY = static_cast<double>(n) - curSelected;
        row.setAlpha(row.targetY == 0 ? 1 : 0.6);
    }
}

void FreeplayState::changeDiff(int step) {
    curDifficulty += step;
    // Keeps the value within 0 to 2: one step up from hard gives easy, one step down from easy
    // gives hard.
    if (curDifficulty < 0) curDifficulty = 2;
    if (curDifficulty > 2) curDifficulty = 0;

    intendedScore = Highscore::getScore(songs[curSelected].songName, curDifficulty);

    diffText->setText(CoolUtil::difficultyString(curDifficulty));
}
