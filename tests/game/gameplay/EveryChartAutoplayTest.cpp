#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/gameplay/PlayFixture.h"
#include "engine/audio/Sound.h"
#include "engine/graphics/Text.h"
#include "gameplay/Note.h"
#include "gameplay/Section.h"

// Every generated chart, each difficulty a test of its own, played from the count-in to the song's
// end in autoplay: every player's note is hit, none is missed, the counters and the rank text agree,
// and the song ends when the instrumental does.

namespace {

struct ChartCase {
    std::string song;
    int difficulty = 1;
};
void PrintTo(const ChartCase& c, std::ostream* out) { *out << c.song << " at difficulty " << c.difficulty; }

std::string difficultySuffix(int difficulty) { return difficulty == 0 ? "-easy" : difficulty == 2 ? "-hard" : ""; }

// Each song folder of the generated charts, with the three difficulties.
std::vector<ChartCase> everyChart() {
    std::vector<ChartCase> cases;
    const std::filesystem::path data = std::filesystem::path(FLX_RUN_DIR) / "assets" / "data";
    std::error_code error;
    std::vector<std::string> songs;
    for (const auto& folder : std::filesystem::directory_iterator(data, error)) {
        const std::string song = folder.path().filename().string();
        if (std::filesystem::exists(folder.path() / (song + ".json"))) songs.push_back(song);
    }
    std::sort(songs.begin(), songs.end());
    for (const std::string& song : songs)
        for (int difficulty : {0, 1, 2}) cases.push_back({song, difficulty});
    // Without generated assets there is nothing to play; one case says so.
    if (cases.empty()) cases.push_back({"none", 1});
    return cases;
}

// The player's notes a chart builds: heads and held pieces (one per whole step of the hold, at the
// song clock's step length).
struct PlayerNotes {
    int heads = 0;
    int pieces = 0;
    double lastTime = 0;
};
PlayerNotes playerNotesOf(const nlohmann::json& song, double stepCrochet) {
    PlayerNotes counted;
    for (const auto& section : Song::arrayOf(song, "notes")) {
        for (const auto& entry : Song::arrayOf(section, "sectionNotes")) {
            if (!Section::isPlayerLane(section, static_cast<int>(Song::numberAt(entry, 1)))) continue;
            ++counted.heads;
            const int pieces = static_cast<int>(std::floor(Song::numberAt(entry, 2) / stepCrochet));
            counted.pieces += pieces;
            counted.lastTime = std::max(counted.lastTime, Song::numberAt(entry, 0) + pieces * stepCrochet);
        }
    }
    return counted;
}

class EveryChartAutoplayTest : public PlayFixture, public ::testing::WithParamInterface<ChartCase> {};

TEST_P(EveryChartAutoplayTest, PlaysToTheEndHittingEveryPlayersNote) {
    const ChartCase& c = GetParam();
    if (c.song == "none") GTEST_SKIP() << "no generated charts";
    option("autoplay", true);
    PlayState::storyDifficulty = c.difficulty;
    const ChartSong chart = Song::loadFromJson(c.song + difficultySuffix(c.difficulty), c.song);
    start(chart);
    const PlayerNotes expected = playerNotesOf(*chart, Conductor::stepCrochet);
    ASSERT_GT(expected.heads, 0);
    const auto play = std::static_pointer_cast<PlayState>(harness->state()->shared_from_this());
    // Large steps keep the run short: a hit lands at most one step after its note's time, well
    // inside the best rating.
    constexpr double kStep = 1.0 / 30;
    const int maxFrames = static_cast<int>((expected.lastTime / 1000 + 60) / kStep);
    double clockAtEnd = 0;
    const bool ended = harness->advanceUntil(
        [&] {
            if (harness->traced("WENT BACK TO FREEPLAY??")) return true;
            clockAtEnd = Conductor::songPosition;
            return false;
        },
        maxFrames, kStep);
    ASSERT_TRUE(ended) << "the song did not end; clock at " << Conductor::songPosition;

    // Ended by the instrumental running out, after every note.
    EXPECT_GT(play->songLength, expected.lastTime);
    EXPECT_GE(clockAtEnd, play->songLength - 100);
    EXPECT_TRUE(play->unspawnNotes.empty());
    int playerNotesLeft = 0;
    play->notes->forEachAlive([&](const std::shared_ptr<Note>& note) { playerNotesLeft += note->mustPress ? 1 : 0; });
    EXPECT_EQ(playerNotesLeft, 0);

    EXPECT_EQ(PlayState::sicks, expected.heads);
    EXPECT_EQ(PlayState::goods + PlayState::bads + PlayState::shits + PlayState::misses, 0);
    EXPECT_EQ(play->totalPlayed, expected.heads + expected.pieces);
    EXPECT_EQ(play->combo, expected.heads);
    EXPECT_EQ(play->songScore, 350 * expected.heads);
    EXPECT_GE(play->accuracy, 99);
    EXPECT_LE(play->accuracy, 100);

    const std::string rank = play->generateRanking();
    EXPECT_EQ(rank.rfind("(MFC) AA", 0), 0u) << rank;
    const std::string line = play->scoreTxt->text();
    EXPECT_NE(line.find("Score:" + std::to_string(play->songScore) + " | Combo Breaks:0 | "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(rank)) << line;
}

INSTANTIATE_TEST_SUITE_P(GeneratedCharts, EveryChartAutoplayTest, ::testing::ValuesIn(everyChart()),
                         [](const ::testing::TestParamInfo<ChartCase>& info) {
                             std::string name = info.param.song + difficultySuffix(info.param.difficulty);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
