// Peak resident memory, headless, of the title and of a whole song reached as a player does (title,
// main menu, free play, the first song in autoplay). Each walk runs in a process of its own, so one
// walk's peak never counts in another's. The same figures in a real window: bench/peak-memory.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/G.h"
#include "engine/input/KeyCode.h"
#include "engine/system/ProcessMemory.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "gameplay/PlayState.h"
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

BENCHMARK(BM_TitlePeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SongPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
