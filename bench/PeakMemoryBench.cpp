// Peak resident memory, headless, of the title and of a whole song reached as a player does (title,
// main menu, free play, the first song in autoplay). Each walk runs in a process of its own, so one
// walk's peak never counts in another's. The same figures in a real window: bench/peak-memory.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/input/KeyCode.h"
#include "engine/system/ProcessMemory.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/ManifestResources.h"
#include "support/GeneratedRun.h"
#include "support/Harness.h"

using flx::KeyCode;

namespace {

struct Peak {
    double peakMB = 0;
    double endMB = 0;
    bool ok = false;
};

// Runs the walk in a child process and reports its peak and final resident memory.
Peak inChildProcess(const std::function<bool()>& walk) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        flx::ProcessMemory::mapLargeBlocks();  // as the application does before its first screen
        Peak result;
        result.ok = walk();
        result.peakMB = static_cast<double>(flx::ProcessMemory::peakResidentKb()) / 1024;
        result.endMB = static_cast<double>(flx::ProcessMemory::residentKb()) / 1024;
        const bool written = ::write(pipeEnds[1], &result, sizeof result) == sizeof result;
        ::_exit(written ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    Peak result;
    if (child < 0 || ::read(pipeEnds[0], &result, sizeof result) != sizeof result) result = {};
    ::close(pipeEnds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return result;
}

// The application's libraries and fonts, then the title drawing every frame as the game does.
flx::test::Harness::Options drawingGame() {
    ManifestResources::init();
    ManifestResources::preload();
    flx::test::Harness::Options options;
    options.draw = true;
    return options;
}

bool pressUntil(flx::test::Harness& h, int key, const std::function<bool()>& reached) {
    h.tap(key);
    return h.advanceUntil(reached, 60 * 120);
}

bool titleWalk() {
    flx::test::Harness h([] { return flx::makeState<TitleState>(); }, drawingGame());
    h.advanceSeconds(2);
    h.tap(KeyCode::ENTER);  // skips the intro
    h.advanceSeconds(5);    // the title screen, until a player presses ENTER
    return h.stateAs<TitleState>() != nullptr;
}

bool songWalk() {
    flx::test::Harness h([] { return flx::makeState<TitleState>(); }, drawingGame());
    flx::G::save.data()["autoplay"] = true;
    h.advanceSeconds(2);
    h.tap(KeyCode::ENTER);  // skips the intro
    h.advanceSeconds(1);
    if (!pressUntil(h, KeyCode::ENTER, [&] { return h.stateAs<MainMenuState>() != nullptr; })) return false;
    h.advanceSeconds(1);
    h.tap(KeyCode::DOWN);
    h.advanceSeconds(0.5);
    if (!pressUntil(h, KeyCode::ENTER, [&] { return h.stateAs<FreeplayState>() != nullptr; })) return false;
    h.advanceSeconds(1);
    if (!pressUntil(h, KeyCode::ENTER, [&] { return h.stateAs<PlayState>() != nullptr; })) return false;
    // The whole song, until free play is back.
    return h.advanceUntil([&] { return h.stateAs<PlayState>() == nullptr; }, 120 * 60 * 10);
}

// A chart record of the song "SongOne" (its audio exists) with these note entries in one section.
ChartSong chartOf(const nlohmann::json& entries) {
    nlohmann::json song = {{"song", {{"song", "SongOne"}, {"bpm", 100}, {"speed", 1}, {"needsVoices", true},
                                      {"player1", "bf"}, {"player2", "zev"},
                                      {"notes", {{{"mustHitSection", true}, {"lengthInSteps", 16},
                                                  {"sectionNotes", entries}}}}}}};
    return Song::parseJSONshit(song.dump());
}

// Entries [time, lane, sustain], 10 ms apart, as many as a chart file of at most `bytes` holds.
nlohmann::json entriesUpTo(std::size_t bytes, double sustain) {
    nlohmann::json entries = nlohmann::json::array();
    std::size_t size = 200;  // the chart's other keys
    for (int i = 0;; ++i) {
        nlohmann::json entry = {600 + 10 * i, i % 8, sustain};
        size += entry.dump().size() + 1;
        if (size > bytes) return entries;
        entries.push_back(std::move(entry));
    }
}

// The charts a player or a chart author may open: a generated one, and damaged ones that ask for
// endless holds or hold as many notes as a file of 1 MB can.
ChartSong namedChart(const std::string& which) {
    if (which == "songone-hard") return Song::loadFromJson("songone-hard", "songone");
    if (which == "40-endless-holds") {
        nlohmann::json entries = nlohmann::json::array();
        for (int i = 0; i < 40; ++i) entries.push_back({600 + 150 * i, i % 8, 1e9});
        return chartOf(entries);
    }
    if (which == "1mb-endless-holds") return chartOf(entriesUpTo(1000000, 1e9));
    if (which == "1mb-short-holds") return chartOf(entriesUpTo(1000000, 450));
    return chartOf(entriesUpTo(1000000, 0));  // "1mb-taps"
}

// The chart opened straight into play (as free play opens it) and its first seconds in autoplay;
// prints how long the play state took to open.
bool chartWalk(const std::string& which) {
    flx::G::save.data()["autoplay"] = true;
    const flx::test::Harness::Options options = drawingGame();
    const auto started = std::chrono::steady_clock::now();
    PlayState::SONG = namedChart(which);
    flx::test::Harness h([] { return flx::makeState<PlayState>(); }, options);
    h.advance(1);
    const double openSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("headless %-18s opens in %.2f s\n", which.c_str(), openSeconds);
    std::fflush(stdout);
    h.advanceSeconds(6);
    return h.stateAs<PlayState>() != nullptr;
}

void report(benchmark::State& bench, const char* what, const std::function<bool()>& walk) {
    flx::test::GeneratedRun run;
    if (!run.entered()) {
        bench.SkipWithError("no generated assets in the run folder");
        return;
    }
    for (auto _ : bench) {
        const Peak peak = inChildProcess(walk);
        if (!peak.ok) {
            bench.SkipWithError((std::string(what) + " did not go as a player's would").c_str());
            return;
        }
        bench.counters["peak_MB"] = peak.peakMB;
        bench.counters["end_MB"] = peak.endMB;
        std::printf("headless %-6s peak %6.1f MB, at the end %6.1f MB\n", what, peak.peakMB, peak.endMB);
    }
}

void BM_TitlePeakMemory(benchmark::State& bench) { report(bench, "title", titleWalk); }
void BM_SongPeakMemory(benchmark::State& bench) { report(bench, "play", songWalk); }

void BM_ChartPeakMemory(benchmark::State& bench, const char* which) {
    report(bench, which, [which] { return chartWalk(which); });
}

BENCHMARK(BM_TitlePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ChartPeakMemory, songone_hard, "songone-hard")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ChartPeakMemory, endless_holds, "40-endless-holds")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ChartPeakMemory, mb_endless_holds, "1mb-endless-holds")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ChartPeakMemory, mb_short_holds, "1mb-short-holds")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_ChartPeakMemory, mb_taps, "1mb-taps")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SongPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
