#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gameplay/Replay.h"
#include "menus/Alphabet.h"
#include "menus/SongMetadata.h"
#include "shell/MusicBeatState.h"
#include "engine/core/Group.h"
#include "engine/graphics/Text.h"

// The replay browser: every entry of the replay folder as a row labelled with its song part and
// difficulty, the highlighted replay's details at the top, and Accept playing it back.
class LoadReplayState : public MusicBeatState {
public:
    static constexpr const char* kNoReplays = "No Replays...";

    int curSelected = 0;
    // Only used to find a replayed song's week.
    std::vector<SongMetadata> songs;
    // Row texts, in row order.
    std::vector<std::string> controlsStrings;
    // The replay file of each row (none for the "No Replays..." row).
    std::vector<std::string> actualNames;
    std::shared_ptr<flx::TypedGroup<Alphabet>> grpControls;
    std::shared_ptr<flx::Text> versionShit;
    std::shared_ptr<flx::Text> poggerDetails;

    void create() override;
    void update(double elapsed) override;

    void addSong(const std::string& songName, int weekNum, const std::string& songCharacter);
    void addWeek(const std::vector<std::string>& names, int weekNum,
                 const std::vector<std::string>& characters = {"bf"});

    // Moves the highlight with wrap-around and shows the highlighted replay's details.
    void changeSelection(int change = 0);
    // The week of the last table entry whose lower-cased name is `song`; 0 when none is.
    int getWeekNumbFromSong(const std::string& song) const;

    // Everything in the replay folder, sorted by character code; nothing when it cannot be listed.
    static std::vector<std::string> listReplayFolder();
    // "replay-song-" + " " + "EASY" / "NORMAL" / "HARD": the name up to its first "time".
    static std::string rowLabel(const std::string& fileName, const ReplayRecord& record);

private:
    void buildSongTable();
    // The highlighted row's replay; the default record when the row has no file.
    Replay selectedReplay() const;
    void playSelected();
};
