/*
 * Lists the replay folder, shows the highlighted replay's details and starts play with the
 * accepted one. create() turns the file names into labels, keeping names in actualNames and labels
 * in controlsStrings at the same index, so curSelected serves both lists and the row group.
 * changeSelection() moves that index and loads the record for the details. playSelected() loads it
 * again, checks its song name, loads the chart and hands the result to PlayState through static
 * fields before switching.
 */
#include "menus/LoadReplayState.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "gameplay/Highscore.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "menus/MenuLayout.h"
#include "menus/OptionsMenu.h"
#include "shell/CoolUtil.h"
#include "shell/LoadingState.h"
#include "shell/Paths.h"
#include "engine/G.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"

namespace {

constexpr uint32_t kBackgroundTint = 0xFFEA71FD;
constexpr double kScrollVolume = 0.4;

// Any value other than 0 and 2 reads as NORMAL, which agrees with the fallback to 1 in
// playSelected().
std::string difficultyWord(int difficulty) {
    if (difficulty == 2) return "HARD";
    if (difficulty == 0) return "EASY";
    return "NORMAL";
}

std::shared_ptr<flx::Text> outlinedText(double x, double y, const std::string& text) {
    auto field = std::make_shared<flx::Text>(x, y, 0, text, 12);
    field->scrollFactor = {0, 0};
    field->setFormat("VCR OSD Mono", 16, 0xFFFFFFFF, flx::TextAlign::LEFT, flx::TextBorderStyle::OUTLINE, 0xFF000000);
    return field;
}

// Joins names for the trace: "a" and "b" give "[a,b]", and an empty list gives "[]".
std::string listText(const std::vector<std::string>& names) {
    std::string text = "[";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + names[i];
    return text + "]";
}

} // namespace

void LoadReplayState::addSong(const std::string& songName, int weekNum, const std::string& songCharacter) {
    songs.emplace_back(songName, weekNum, songCharacter);
}

void LoadReplayState::addWeek(const std::vector<std::string>& names, int weekNum,
                              const std::vector<std::string>& characters) {
    SongMetadata::addWeek(songs, names, weekNum, characters);
}

void LoadReplayState::buildSongTable() {
    addWeek({"Bopeebo", "Fresh", "Dadbattle"}, 1, {"dad"});
    addWeek({"Spookeez", "South", "Monster"}, 2, {"spooky"});
    addWeek({"Pico", "Philly", "Blammed"}, 3, {"pico"});
    addWeek({"Satin-Panties", "High", "Milf"}, 4, {"mom"});
    addWeek({"Cocoa", "Eggnog", "Winter-Horrorland"}, 5, {"parents-christmas", "parents-christmas", "monster-christmas"});
    addWeek({"Senpai", "Roses", "Thorns"}, 6, {"senpai", "senpai", "spirit"});
    addWeek({"SongOne", "Moon-High"}, 7, {"gf", "zev"});
}

std::vector<std::string> LoadReplayState::listReplayFolder() {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload reports a missing or unreadable folder here instead of throwing, so
    // the screen still opens, with an empty list.
    std::filesystem::directory_iterator entries(Replay::folder(), error);
    if (error) {
        FLX_TRACE("cannot list the replay folder: " + error.message());
        return names;
    }
    for (const auto& entry : entries) names.push_back(entry.path().filename().string());
    FLX_TRACE(listText(names));
    // Directory order is unspecified, so sorting is what keeps the rows in the same order between
    // visits.
    std::sort(names.begin(), names.end());
    return names;
}

std::string LoadReplayState::rowLabel(const std::string& fileName, const ReplayRecord& record) {
    // "replay-song-time5" with difficulty 2 becomes "replay-song- HARD". Without "time", find()
    // returns npos and substr() keeps the whole name.
    return fileName.substr(0, fileName.find("time")) + " " + difficultyWord(record.songDiff);
}

void LoadReplayState::create() {
    controlsStrings = listReplayFolder();
    buildSongTable();
    for (std::size_t i = 0; i < controlsStrings.size(); ++i) {
        // The file name is saved before its slot is overwritten with the label; loading needs the
        // real name later. Each replay is loaded here because its difficulty is in the record, not
        // the name.
        actualNames.push_back(controlsStrings[i]);
        controlsStrings[i] = rowLabel(actualNames[i], Replay::LoadReplay(actualNames[i]).replay);
    }
    // Only the label list gets the placeholder. actualNames stays empty, so the row has no file
    // behind it, and the row count is at least 1.
    if (controlsStrings.empty()) controlsStrings.push_back(kNoReplays);

    auto bg = MenuLayout::background("menuDesat");
    bg->setColor(kBackgroundTint);
    add(bg);

    grpControls = std::make_shared<flx::TypedGroup<Alphabet>>();
    add(grpControls);
    for (std::size_t i = 0; i < controlsStrings.size(); ++i) {
        // Rows start 70 apart at 30, 100, 170 and so on; targetY then holds each row's distance
        // from the selected one.
        auto row = std::make_shared<Alphabet>(0, 70.0 * static_cast<double>(i) + 30, controlsStrings[i], true, false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpControls->add(row);
    }

    versionShit = outlinedText(5, flx::G::height - 34,
                               "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they "
                               "are probably not 100% correct. expect misses and other stuff that isn't there!");
    add(versionShit);
    poggerDetails = outlinedText(5, 34, "Replay Details - \nnone");
    add(poggerDetails);

    // A step of 0 fills in the details and dims the other rows. It needs grpControls and
    // poggerDetails, so it comes after both are built.
    changeSelection();
    MusicBeatState::create();
}

Replay LoadReplayState::selectedReplay() const {
    const std::string name = flx::itemAt(actualNames, curSelected);
    return name.empty() ? Replay() : Replay::LoadReplay(name);
}

void LoadReplayState::changeSelection(int change) {
    flx::G::sound.play(Paths::sound("scrollMenu"), kScrollVolume);

    const int rows = static_cast<int>(grpControls->members.size());
    // A step past either end lands on the opposite end: with 3 rows, -1 from row 0 gives 2, and +1
    // from row 2 gives 0.
    curSelected += change;
    if (curSelected < 0) curSelected = rows - 1;
    if (curSelected >= rows) curSelected = 0;

    // Loaded anew on every move, as no records are kept from create(). The song name is optional
    // and shows as blank when absent.
    const ReplayRecord record = selectedReplay().replay;
    poggerDetails->setText("Replay Details - \nDate Created: " + record.timestamp +
                           "\nSong: " + record.songName.value_or("") + "\nReplay Version: " +
                           (record.replayGameVer != Replay::version ? "OUTDATED" : "Latest"));

    for (std::size_t i = 0; i < grpControls->members.size(); ++i) {
        Alphabet& row = *grpControls->members[i];
        // With row 2 selected, rows 0 to 3 get -2, -1, 0 and 1; the row at 0 is the only opaque
        // one.
        row.targetY = static_cast<double>(i) - curSelected;
        row.setAlpha(row.targetY == 0 ? 1 : 0.6);
    }
}

int LoadReplayState::getWeekNumbFromSong(const std::string& song) const {
    int week = 0;
    for (const SongMetadata& entry : songs)
        if (CoolUtil::lowerCase(entry.songName) == song) week = entry.week;
    return week;
}

void LoadReplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);

    Controls& input = controls();
    if (input.BACK()) flx::G::switchState(flx::makeState<OptionsMenu>());
    if (input.UP_P()) changeSelection(-1);
    if (input.DOWN_P()) changeSelection(1);
    // The placeholder row is told apart by its text, so Accept on it does nothing.
    if (input.ACCEPT() && flx::itemAt(controlsStrings, curSelected) != kNoReplays) playSelected();
}

void LoadReplayState::playSelected() {
    const std::string& file = flx::itemAt(actualNames, curSelected);
    FLX_TRACE("loading " + file);
    // Shared, because PlayState::rep keeps the replay after this screen is gone. The record
    // reference below points into this object.
    auto replay = std::make_shared<Replay>(Replay::LoadReplay(file));
    const ReplayRecord& record = replay->replay;

    // The song name becomes the chart's folder and file name: it must name nothing outside them.
    if (!record.songName || !Paths::isSafeSongName(CoolUtil::lowerCase(*record.songName))) {
        FLX_TRACE("bad replay song name");
        return;
    }
    const std::string song = CoolUtil::lowerCase(*record.songName);
    // A difficulty the game does not have plays as normal, as its label already says.
    const int difficulty = record.songDiff >= 0 && record.songDiff <= 2 ? record.songDiff : 1;
    try {
        // The chart is loaded before the other PlayState fields are touched. If it throws, SONG
        // keeps its old value, the failure is traced and the player stays in the list.
        PlayState::SONG = Song::loadFromJson(Highscore::formatSong(song, difficulty), song);
    } catch (const ChartLoadError& error) {
        FLX_TRACE("chart load failed: " + Highscore::formatSong(song, difficulty) + " (replay " + file +
                  "): " + error.what());
        return;
    }
    // Reached only with a valid name and a loaded chart. The fields are static, so they are set
    // before the new state is made.
    PlayState::rep = replay;
    PlayState::loadRep = true;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = difficulty;
    PlayState::storyWeek = getWeekNumbFromSong(*record.songName);
    LoadingState::loadAndSwitchState(flx::makeState<PlayState>());
}
