// Checks the generated charts against the game's format and against the composition they come
// from (the sung notes the generator writes to compositions/<folder>.json).
#include <gtest/gtest.h>

#include "support/GeneratedAssets.h"
#include <nlohmann/json.hpp>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path runDir = FLX_RUN_DIR;

// name must match the chart's "song" text exactly, including case; folder is used only to build
// paths and messages.
struct SongEntry {
    const char* name;  // as the week table and free play list it
    const char* folder;
};
// AudioTest.cpp has its own list of the same ten folders, so a new song has to be added to both.
const std::vector<SongEntry> songs = {
    {"Tutorial", "tutorial"},       {"SongOne", "songone"},         {"Moon-High", "moon-high"},
    {"Far-Heaven", "far-heaven"},   {"Space-Duel", "space-duel"},   {"Galaxy", "galaxy"},
    {"Moon-High-X", "moon-high-x"}, {"Far-Heaven-X", "far-heaven-x"}, {"Space-Duel-X", "space-duel-x"},
    {"Galaxy-X", "galaxy-x"},
};
// The empty suffix is the normal difficulty: galaxy gives galaxy-easy.json, galaxy.json and
// galaxy-hard.json.
const std::vector<std::string> suffixes = {"-easy", "", "-hard"};
// Allowed values for player2; player1 is checked separately and must be bf.
const std::set<std::string> characterKeys = {"bf", "zev", "altzev", "gf", "pico", "bf-pixel"};


json readJson(const fs::path& file) {
    std::ifstream in(file);
    // Names the file in the report before parse throws on the unreadable stream.
    EXPECT_TRUE(in.good()) << file;
    return json::parse(in);
}

// Returns the inner "song" object by value, since the parsed document is a temporary. In the
// result, ["song"] is then the song's name.
json chart(const SongEntry& song, const std::string& suffix) {
    return readJson(runDir / "assets/data" / song.folder / (std::string(song.folder) + suffix + ".json"))["song"];
}

// A chart note with the singer its lane and section give it.
struct Played {
    // Times and sustains are in milliseconds, like the composition's.
    double time;
    int lane;
    double sustain;
    bool player;
};

std::vector<Played> notesOf(const json& c) {
    std::vector<Played> out;
    for (const json& section : c["notes"])
        for (const json& n : section["sectionNotes"]) {
            const int lane = n[1].get<int>();
            // A note is [time, lane, sustain]. Lanes 0 to 3 belong to the side the section names
            // and higher lanes to the other: lane 2 is the player's when mustHitSection is true
            // and the opponent's when false, and lane 6 is the reverse.
            out.push_back({n[0].get<double>(), lane, n[2].get<double>(), (lane < 4) == section["mustHitSection"].get<bool>()});
        }
    return out;
}

// Uses the stream's own rate: 2646000 frames at 44100 Hz give 60000 ms. A failed open returns 0,
// which the caller rejects.
double instMs(const SongEntry& song) {
    OggVorbis_File vf;
    const fs::path file = runDir / "assets/songs" / song.folder / "Inst.ogg";
    if (ov_fopen(file.c_str(), &vf) != 0) return 0;
    const double ms = 1000.0 * static_cast<double>(ov_pcm_total(&vf, -1)) / ov_info(&vf, -1)->rate;
    ov_clear(&vf);
    return ms;
}

// Counts notes, not moments, so two notes struck together count twice here, though tightestGap()
// merges them.
int playerNotes(const json& c) {
    const auto notes = notesOf(c);
    return static_cast<int>(std::count_if(notes.begin(), notes.end(), [](const Played& p) { return p.player; }));
}

// Shortest time between two different player note times.
double tightestGap(const json& c) {
    std::vector<double> times;
    for (const Played& p : notesOf(c))
        if (p.player) times.push_back(p.time);
    // unique() drops only neighbouring duplicates, so the times must be sorted first. Notes at 0,
    // 500, 500 and 750 reduce to 0, 500, 750 and give a gap of 250 rather than 0.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    // This large value is returned as it is when there are fewer than two distinct times.
    double gap = 1e9;
    for (std::size_t i = 1; i < times.size(); ++i) gap = std::min(gap, times[i] - times[i - 1]);
    return gap;
}

}  // namespace

TEST(GeneratedCharts, HeadersNameTheSongAndItsSingers) {
    SKIP_WITHOUT_ASSETS();
    for (const SongEntry& song : songs) {
        // Zero means no difficulty has been read yet, so the first one sets the tempo the others
        // must match.
        int bpm = 0;
        for (const std::string& suffix : suffixes) {
            SCOPED_TRACE(std::string(song.folder) + suffix);
            const json c = chart(song, suffix);
            EXPECT_EQ(c["song"], song.name);
            // Checked before get<int>(), which would silently cut 120.5 down to 120.
            ASSERT_TRUE(c["bpm"].is_number_integer());
            EXPECT_GE(c["bpm"].get<int>(), 90);
            EXPECT_LE(c["bpm"].get<int>(), 180);
            if (bpm) {
                EXPECT_EQ(c["bpm"].get<int>(), bpm) << "difficulties disagree on the tempo";
            }
            bpm = c["bpm"].get<int>();
            EXPECT_GT(c["speed"].get<double>(), 0);
            EXPECT_EQ(c["needsVoices"], true);
            EXPECT_EQ(c["player1"], "bf");
            EXPECT_TRUE(characterKeys.count(c["player2"].get<std::string>())) << c["player2"];
        }
    }
}

TEST(GeneratedCharts, SectionsAreSixteenStepsAndBelongToWhoSings) {
    SKIP_WITHOUT_ASSETS();
    for (const SongEntry& song : songs)
        for (const std::string& suffix : suffixes) {
            SCOPED_TRACE(std::string(song.folder) + suffix);
            const json c = chart(song, suffix);
            // An empty chart would otherwise pass, as the loop below would check nothing.
            ASSERT_FALSE(c["notes"].empty());
            for (const json& section : c["notes"]) {
                EXPECT_EQ(section["lengthInSteps"], 16);
                EXPECT_TRUE(section["mustHitSection"].is_boolean());
                EXPECT_EQ(section["altAnim"], false);
                for (const json& n : section["sectionNotes"]) {
                    ASSERT_EQ(n.size(), 3u);
                    ASSERT_TRUE(n[1].is_number_integer());
                    // Only the singer of a section sings in it, so its notes are all on its own side.
                    EXPECT_GE(n[1].get<int>(), 0);
                    // With lanes limited to 0 to 3, notesOf() takes the singer from mustHitSection
                    // alone.
                    EXPECT_LT(n[1].get<int>(), 4) << n.dump();
                }
            }
        }
}

TEST(GeneratedCharts, EveryNoteFallsOnANoteItsSingerSings) {
    SKIP_WITHOUT_ASSETS();
    for (const SongEntry& song : songs) {
        // One composition serves the three difficulties, so each of them may use only notes sung
        // there.
        const json sheet = readJson(runDir / "compositions" / (std::string(song.folder) + ".json"));
        ASSERT_FALSE(sheet["sung"].empty()) << song.folder;
        for (const std::string& suffix : suffixes) {
            SCOPED_TRACE(std::string(song.folder) + suffix);
            for (const Played& p : notesOf(chart(song, suffix))) {
                // A single sung note must contain the whole chart note. For one sung from 1000 to
                // 1500 ms, a note at 1250 with a 250 ms hold fits, a 300 ms hold doesn't, and a
                // note at 1500 is too late. The 1e-6 absorbs rounding where a hold ends exactly
                // with the sung note.
                const bool covered = std::any_of(sheet["sung"].begin(), sheet["sung"].end(), [&](const json& s) {
                    return (s["singer"] == "player") == p.player && s["start"].get<double>() <= p.time &&
                           p.time < s["end"].get<double>() && p.time + p.sustain <= s["end"].get<double>() + 1e-6;
                });
                EXPECT_TRUE(covered) << (p.player ? "player" : "opponent") << " note at " << p.time << " ms, hold "
                                     << p.sustain;
            }
        }
    }
}

TEST(GeneratedCharts, NotesEndWellBeforeTheInstrumental) {
    SKIP_WITHOUT_ASSETS();
    for (const SongEntry& song : songs) {
        const double length = instMs(song);
        // Stops on a missing instrumental, which would otherwise make each note below fail.
        ASSERT_GT(length, 0) << song.folder;
        for (const std::string& suffix : suffixes)
            for (const Played& p : notesOf(chart(song, suffix))) {
                EXPECT_GE(p.time, 0) << song.folder << suffix;
                EXPECT_GE(p.sustain, 0) << song.folder << suffix;
                // Leaves over 3 s after the last hold: in a 60 s song, notes must end before 57000
                // ms.
                EXPECT_LT(p.time + p.sustain, length - 3000) << song.folder << suffix;
            }
    }
}

TEST(GeneratedCharts, DifficultiesRiseInDensityAndPattern) {
    SKIP_WITHOUT_ASSETS();
    for (const SongEntry& song : songs) {
        SCOPED_TRACE(song.folder);
        const json easy = chart(song, "-easy"), normal = chart(song, ""), hard = chart(song, "-hard");
        // Integer arithmetic rounds the threshold down: 101 easy notes require 101 * 5 / 4 = 126
        // normal ones, and 126 normal notes require 151 hard ones.
        EXPECT_GE(playerNotes(normal), playerNotes(easy) * 5 / 4);
        EXPECT_GE(playerNotes(hard), playerNotes(normal) * 6 / 5);
        // Normal may keep easy's shortest gap, but hard must go strictly below normal's, so adding
        // notes at the old spacing isn't enough.
        EXPECT_GE(tightestGap(easy), tightestGap(normal));
        EXPECT_GT(tightestGap(normal), tightestGap(hard));
    }
}

TEST(GeneratedCharts, WholeNumbersAreWrittenAsIntegers) {
    SKIP_WITHOUT_ASSETS();
    for (const SongEntry& song : songs)
        for (const std::string& suffix : suffixes) {
            // The parser keeps the written form: 500 is an integer and 500.0 a float, which is
            // what lets this test tell them apart.
            const json c = chart(song, suffix);
            for (const json& section : c["notes"])
                for (const json& n : section["sectionNotes"])
                    for (const json& value : n)
                        if (value.is_number_float()) {
                            const double v = value.get<double>();
                            // A float is accepted only with a fractional part: 333.25 passes,
                            // 500.0 fails. Exact comparison works because floor() leaves a whole
                            // double unchanged.
                            EXPECT_NE(v, std::floor(v)) << song.folder << suffix << ": " << n.dump();
                        }
        }
}
