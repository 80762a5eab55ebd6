#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/InputText.h"
#include "editor/ChartingState.h"
#include "game/editor/EditorFixture.h"
#include "game/gameplay/PlayFixture.h"
#include "game/menus/ScratchRun.h"
#include "gameplay/HealthIcon.h"
#include "gameplay/Note.h"
#include "gameplay/PauseSubState.h"
#include "gameplay/Replay.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"

// Play with charts and settings that once went wrong: a song without an instrumental, chart entries
// that are not notes, charts asking for endless holds, the downscroll end cap, a replay's end, the
// NINE key's icon and the chart-load trace.

namespace {

class PlayStateDamagedChartTest : public PlayFixture {
protected:
    int countTraced(const std::string& text) const {
        return static_cast<int>(std::ranges::count_if(
            harness->traces(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
    static std::vector<std::shared_ptr<Note>> allNotes(PlayState& p) {
        std::vector<std::shared_ptr<Note>> list(p.unspawnNotes.begin(), p.unspawnNotes.end());
        for (const auto& n : p.notes->members)
            if (n && n->alive) list.push_back(n);
        return list;
    }
};

// --- a song without an instrumental ---

struct SilentCase {
    const char* name;
    nlohmann::json song;  // the chart's "song"; null: the key is removed
};

TEST_F(PlayStateDamagedChartTest, ASongWithoutAnInstrumentalRunsOnItsOwnClockAndEndsAfterItsLastNote) {
    option("autoplay", true);
    const SilentCase cases[] = {
        {"a title with no audio folder", "Retitled In The Editor"},
        {"a title the name check refuses", "../songone"},
        {"no \"song\" at all", nullptr},
        {"a \"song\" that is no text", 42},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness.reset();
        flx::G::sound.music = nullptr;
        // 100 bpm: 150 ms a step, 2400 ms a section. The last note ends at 1800 + 300 ms.
        ChartSong song = chart({{true, {{600, 1, 0}, {1800, 2, 300}}}, {false, {{1200, 0, 0}}}}, "SongOne");
        if (c.song.is_null()) song->erase("song");
        else (*song)["song"] = c.song;
        PlayState& p = start(song);
        runToSongStart();
        EXPECT_TRUE(p.withoutInstrumental());
        EXPECT_DOUBLE_EQ(p.songLength, 1800 + 300 + 2400);
        EXPECT_EQ(countTraced("no instrumental"), 1);

        // The clock runs on its own: the notes come and are hit.
        harness->advanceSeconds(1.5);
        EXPECT_GT(Conductor::songPosition, 1400);
        EXPECT_GE(PlayState::sicks, 1) << "the player's note at 600 ms was hit";
        EXPECT_FALSE(std::ranges::any_of(allNotes(p), [](const auto& n) { return n->strumTime <= 1200; }))
            << "the notes up to 1200 ms were played";

        // A pause and its resume leave the clock where it was.
        flx::G::random.setSeed(123456789);  // not the rare pause screen
        harness->tap(flx::KeyCode::ENTER);
        harness->advance(1);
        ASSERT_NE(harness->subStateAs<PauseSubState>(), nullptr);
        const double paused = Conductor::songPosition;
        harness->tap(flx::KeyCode::ENTER);  // "Resume"
        harness->advance(3);
        EXPECT_EQ(harness->subStateAs<PauseSubState>(), nullptr);
        EXPECT_GE(Conductor::songPosition, paused);
        EXPECT_LT(Conductor::songPosition, paused + 100);

        // Every note is played, then the song ends once its last note plus one section has passed.
        ASSERT_TRUE(harness->advanceUntil([&] { return !play() || play()->unspawnNotes.empty(); }, 1200));
        double lastClock = 0;
        ASSERT_TRUE(harness->advanceUntil(
            [&] {
                if (play()) lastClock = Conductor::songPosition;
                return harness->stateAs<FreeplayState>() != nullptr;
            },
            1200));
        EXPECT_GE(lastClock, 4500);
        EXPECT_LT(lastClock, 4500 + 100);
        EXPECT_EQ(PlayState::misses, 0);
        EXPECT_TRUE(harness->traced("WENT BACK TO FREEPLAY??"));
        EXPECT_EQ(countTraced("no instrumental"), 1);
    }
}

// As a chart author meets it: a chart retitled in the editor and play-tested.
class RetitledPlayTest : public EditorFixture {};

TEST_F(RetitledPlayTest, AChartRetitledInTheEditorPlaysItsNotesAndEnds) {
    auto* e = openOn({section(16, {{300, 1, 0}}), section(16)}, "Tutorial");
    // The author types a title of their own: no song folder has that name.
    e->selectTab(2);
    h->advance();
    h->click(e->typingShit->x + 5, e->typingShit->y + 5);
    h->advance();
    ASSERT_TRUE(e->typingShit->hasFocus());
    h->tap(flx::KeyCode::END);
    for (int i = 0; i < 8; ++i) h->tap(flx::KeyCode::BACKSPACE);
    h->typeText("A Title Of My Own");
    h->advance();
    h->click(1000, 600);  // away from the field
    h->advance();
    ASSERT_FALSE(e->typingShit->hasFocus());
    ASSERT_EQ(e->song()["song"], "A Title Of My Own");
    flx::G::save.data()["autoplay"] = true;
    h->tap(flx::KeyCode::ENTER);
    h->advance(2);
    auto* p = h->stateAs<PlayState>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(h->advanceUntil([&] { return !h->stateAs<PlayState>() || !p->startingSong; }, 2000));
    ASSERT_TRUE(h->advanceUntil([&] { return !h->stateAs<PlayState>() || p->unspawnNotes.empty(); }, 2000));
    EXPECT_TRUE(p->withoutInstrumental());
    // 150 bpm: the song ends one section (1600 ms) after its last note.
    ASSERT_TRUE(h->advanceUntil([&] { return h->stateAs<PlayState>() == nullptr; }, 120 * 4));
    EXPECT_GE(Conductor::songPosition, 300 + 1600);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_TRUE(h->traced("WENT BACK TO FREEPLAY??"));
}

TEST_F(PlayStateDamagedChartTest, ASongWithItsInstrumentalKeepsTheMusicAsItsClock) {
    PlayState& p = start(chart({{true, {{600, 1, 0}}}}, "Tutorial"));
    runToSongStart();
    EXPECT_FALSE(p.withoutInstrumental());
    EXPECT_FALSE(harness->traced("no instrumental"));
    EXPECT_DOUBLE_EQ(p.songLength, flx::G::sound.music->length());
}

// --- entries of "sectionNotes" that are not lists ---

TEST_F(PlayStateDamagedChartTest, SectionEntriesThatAreNotListsAreNoNotes) {
    ChartSong song = chart({{true, {{600, 1, 0}}}, {false, {{1200, 2, 0}}}}, "Tutorial");
    auto& first = (*song)["notes"][0]["sectionNotes"];
    first.insert(first.begin(), "junk");
    first.push_back(nullptr);
    first.push_back(nlohmann::json::object());
    (*song)["notes"][1]["sectionNotes"].push_back(42);
    PlayState& p = start(song);
    ASSERT_EQ(p.unspawnNotes.size(), 2u);
    EXPECT_DOUBLE_EQ(p.unspawnNotes[0]->strumTime, 600);
    EXPECT_EQ(p.unspawnNotes[0]->noteData, 1);
    EXPECT_DOUBLE_EQ(p.unspawnNotes[1]->strumTime, 1200);

    // No combo break at the start.
    runToSongStart();
    harness->advanceSeconds(0.3);
    EXPECT_EQ(PlayState::misses, 0);
}

// --- a chart-wide budget for hold pieces ---

TEST(PlayHoldBudget, HoldsWithinTheBudgetAreUntouchedAndTheLongestAreCutBeyondIt) {
    const std::vector<int> small{0, 3, 12000, 5};
    EXPECT_EQ(PlayState::fitHoldPieces(small, 20000), small);
    EXPECT_EQ(PlayState::fitHoldPieces({}, 10), std::vector<int>{});

    // Two short holds stay whole; the two long ones share what is left.
    const std::vector<int> fitted = PlayState::fitHoldPieces({4, 12000, 6, 12000}, 1010);
    EXPECT_EQ(fitted, (std::vector<int>{4, 500, 6, 500}));

    // Equal holds: what the equal share leaves goes to the first ones, so the budget is used whole.
    EXPECT_EQ(PlayState::fitHoldPieces({3, 3, 3, 3}, 6), (std::vector<int>{2, 2, 1, 1}));
    EXPECT_EQ(PlayState::fitHoldPieces({3, 3, 3, 3}, 2), (std::vector<int>{1, 1, 0, 0}));

    const std::vector<int> many(40, 12000);
    const std::vector<int> cut = PlayState::fitHoldPieces(many);
    EXPECT_EQ(std::accumulate(cut.begin(), cut.end(), 0LL), PlayState::maxChartHoldPieces);
    EXPECT_LE(cut.front() - cut.back(), 1);
    EXPECT_GT(cut.back(), 0);
}

TEST_F(PlayStateDamagedChartTest, AChartAskingForEndlessHoldsBuildsAtMostTheBudget) {
    // 40 notes held for 1e9 ms: without a budget 12000 pieces each, 480000 in all.
    std::vector<std::vector<double>> entries;
    for (int i = 0; i < 40; ++i) entries.push_back({600.0 + 150 * i, static_cast<double>(i % 8), 1e9});
    const auto started = std::chrono::steady_clock::now();
    PlayState& p = start(chart({{true, entries}}, "Tutorial"));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::size_t pieces = p.unspawnNotes.size() - 40;
    EXPECT_EQ(pieces, static_cast<std::size_t>(PlayState::maxChartHoldPieces));
    EXPECT_EQ(countTraced("pieces, more than the"), 1);
    RecordProperty("open_seconds", std::to_string(seconds));
}

TEST_F(PlayStateDamagedChartTest, EveryGeneratedChartKeepsAllItsHolds) {
    const std::filesystem::path data = std::filesystem::path(FLX_RUN_DIR) / "assets" / "data";
    int charts = 0;
    for (const auto& folder : std::filesystem::directory_iterator(data)) {
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            if (file.path().extension() != ".json") continue;
            ChartSong song;
            try {
                song = Song::loadFromJson(file.path().stem().string(), folder.path().filename().string());
            } catch (const ChartLoadError&) {
                continue;  // not a chart
            }
            ++charts;
            Conductor::changeBPM(Song::intOf(*song, "bpm"));
            long long wanted = 0;
            for (const auto& section : Song::arrayOf(*song, "notes"))
                for (const auto& entry : Song::arrayOf(section, "sectionNotes"))
                    wanted += static_cast<long long>(std::max(0.0, Song::numberAt(entry, 2) / Conductor::stepCrochet));
            EXPECT_LT(wanted * 4, PlayState::maxChartHoldPieces)
                << file.path() << ": a real chart is far from the budget";
        }
    }
    EXPECT_GT(charts, 0);
}

// --- the end cap of a held trail in downscroll ---

TEST_F(PlayStateDamagedChartTest, InDownscrollAHeldTrailsEndCapJoinsItsTrailAsInUpscroll) {
    for (const bool downscroll : {true, false}) {
        for (const double speed : {1.0, 2.3}) {
            SCOPED_TRACE(std::string(downscroll ? "downscroll" : "upscroll") + " at speed " + std::to_string(speed));
            harness.reset();
            option("downscroll", downscroll);
            // 100 bpm: 150 ms a step, so a 600 ms hold has three middle pieces and the cap; a 150 ms
            // hold has the cap alone, right after its head.
            PlayState& p = start(chart({{true, {{2000, 1, 600}, {2000, 3, 150}}}}, "Galaxy", 100, speed));
            ASSERT_TRUE(harness->advanceUntil([&] { return Conductor::songPosition >= 1200; }, 2000));
            ASSERT_TRUE(p.unspawnNotes.empty());
            std::vector<std::shared_ptr<Note>> down, right;
            for (const auto& n : p.notes->members)
                if (n && n->alive) (n->noteData == 1 ? down : right).push_back(n);
            ASSERT_EQ(down.size(), 5u);
            ASSERT_EQ(right.size(), 2u);
            const auto byTime = [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; };
            std::sort(down.begin(), down.end(), byTime);
            std::sort(right.begin(), right.end(), byTime);

            for (const auto* trail : {&down, &right}) {
                const Note& cap = *trail->back();
                const Note& before = *(*trail)[trail->size() - 2];
                ASSERT_TRUE(cap.animation.name().ends_with("holdend"));
                if (downscroll) {
                    // The trail grows upward: the cap's bottom edge meets the top of what is before it.
                    EXPECT_NEAR(cap.y + cap.height, before.y, 0.5);
                } else {
                    // Upscroll is as it was: the cap stands where its time puts it.
                    EXPECT_NEAR(cap.y, p.strumLine->y - (Conductor::songPosition - cap.strumTime) * 0.45 * speed, 1e-6);
                }
            }
            // The middle pieces themselves stay where their time puts them.
            for (std::size_t i = 0; i + 1 < down.size(); ++i) {
                const double travel = (Conductor::songPosition - down[i]->strumTime) * 0.45 * speed;
                EXPECT_NEAR(down[i]->y, downscroll ? p.strumLine->y + travel : p.strumLine->y - travel, 1e-6);
            }
        }
    }
}

TEST_F(PlayStateDamagedChartTest, InDownscrollAnUnheldEndCapIsMissedWhenItsTimeSaysSo) {
    option("downscroll", true);
    option("practicemode", true);
    PlayState& p = start(chart({{true, {{1200, 1, 150}}}}, "Galaxy", 100, 2.3));
    runToSongStart();
    std::shared_ptr<Note> cap;
    ASSERT_TRUE(harness->advanceUntil([&] {
        for (const auto& n : p.notes->members)
            if (n && n->alive && n->isSustainNote) cap = n;
        return cap != nullptr;
    }, 2000));
    // Missed where the strum line's 106 px below its time point lie, as before: not earlier for being
    // drawn lower.
    const double missAt = cap->strumTime + 106 / (0.45 * 2.3);
    ASSERT_TRUE(harness->advanceUntil([&] { return PlayState::misses >= 2; }, 2000));
    EXPECT_GE(Conductor::songPosition, missAt - 1e-6);
    EXPECT_LT(Conductor::songPosition, missAt + 1000.0 / 120 + 1e-6);
}

// --- a replay played to its end ---

TEST_F(PlayStateDamagedChartTest, AReplayPlayedToItsEndLeavesPlaybackOff) {
    option("practicemode", true);
    PlayState::rep = std::make_shared<Replay>("replay-test.orvelReplay");
    PlayState::loadRep = true;
    start(chart({{true, {{600, 1, 0}}}}, "Tutorial"));
    EXPECT_TRUE(PlayState::loadRep);
    runToSongStart();
    // Near the instrumental's end: the song ends when it does.
    flx::G::sound.music->setTime(flx::G::sound.music->length() - 500);
    ASSERT_TRUE(harness->advanceUntil([&] { return harness->stateAs<FreeplayState>() != nullptr; }, 120 * 120));
    EXPECT_FALSE(PlayState::loadRep);

    // The next song from free play is played: its own replay records the keys.
    PlayState::SONG = chart({{true, {{600, 1, 0}}}}, "Tutorial");
    harness.reset();
    PlayState& next = start();
    EXPECT_FALSE(PlayState::loadRep);
    EXPECT_NE(PlayState::rep->path, "replay-test.orvelReplay");
    EXPECT_FALSE(std::ranges::any_of(next.members, [&](const auto& m) { return m == next.replayTxt; }));
}

// --- 2.112: the NINE key ---

TEST_F(PlayStateDamagedChartTest, NineTogglesBetweenTheChartsOwnIconAndTheOldOneBothWays) {
    for (const std::string player1 : {"bf", "nobody-we-know"}) {
        SCOPED_TRACE(player1);
        harness.reset();
        ChartSong song = chart({{true, {}}}, "Tutorial");
        (*song)["player1"] = player1;
        PlayState& p = start(song);
        const std::string own = player1 == "bf" ? "bf" : "face";
        EXPECT_EQ(p.iconP1->animation.name(), own);
        harness->tap(flx::KeyCode::NINE);
        harness->advance(1);
        EXPECT_EQ(p.iconP1->animation.name(), "bf-old");
        harness->tap(flx::KeyCode::NINE);
        harness->advance(1);
        EXPECT_EQ(p.iconP1->animation.name(), own);
        harness->tap(flx::KeyCode::NINE);
        harness->advance(1);
        EXPECT_EQ(p.iconP1->animation.name(), "bf-old");
    }
}

// --- 2.101 F1: the chart-load trace ---

TEST_F(PlayStateDamagedChartTest, AMissingFallbackChartIsTracedWithItsRealLine) {
    flx::test::ScratchRun run({"assets/data/tutorial"});
    harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<PlayState>(); });
    harness->advance(2);
    EXPECT_NE(harness->stateAs<MainMenuState>(), nullptr);
    const auto line = std::ranges::find_if(
        harness->traces(), [](const std::string& l) { return l.find("chart load failed: ") != std::string::npos; });
    ASSERT_NE(line, harness->traces().end());
    EXPECT_NE(line->find("PlayStateSetup:"), std::string::npos) << *line;
    EXPECT_EQ(line->find(":0:"), std::string::npos) << *line;
}

} // namespace
