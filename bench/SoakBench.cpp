// Long play: every generated chart back to back in autoplay, three rounds, headless, through the
// game's own switches (play, the song's end, the menu it returns to, the next song). Reports the
// resident memory after each round; after the first round it should not keep growing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/system/ProcessMemory.h"
#include "gameplay/Conductor.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "menus/TitleState.h"
#include "shell/LoadingState.h"
#include "shell/ManifestResources.h"
#include "support/GeneratedAssets.h"
#include "support/GeneratedRun.h"
#include "support/Harness.h"

namespace {

double residentMegabytes() { return static_cast<double>(flx::ProcessMemory::residentKb()) / 1024; }

// Picks a chart as free play does and plays it to its end; false when the song never ended.
bool playToTheEnd(flx::test::Harness& harness, const std::string& folder, const std::string& file) {
    PlayState::SONG = Song::loadFromJson(file, folder);
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = file.ends_with("-easy") ? 0 : file.ends_with("-hard") ? 2 : 1;
    LoadingState::loadAndSwitchState(flx::makeState<PlayState>());
    const double step = 1.0 / 60;
    if (!harness.advanceUntil([&] { return harness.stateAs<PlayState>() != nullptr; }, 600, step)) return false;
    const bool ended = harness.advanceUntil([&] { return harness.stateAs<PlayState>() == nullptr; }, 60 * 60 * 20, step);
    if (!ended) std::printf("%s still playing at %.0f ms\n", file.c_str(), Conductor::songPosition);
    return ended;
}

void BM_SoakEveryChartThreeRounds(benchmark::State& bench) {
    flx::test::GeneratedRun run;
    if (!run.entered()) {
        bench.SkipWithError("no generated assets in the run folder");
        return;
    }
    for (auto _ : bench) {
        // The libraries and fonts, as the application registers them before the first screen.
        ManifestResources::init();
        ManifestResources::preload();
        flx::test::Harness harness([] { return flx::makeState<TitleState>(); });
        harness.advance(240);
        flx::G::save.data()["autoplay"] = true;
        std::vector<double> afterRound;
        for (int round = 1; round <= 3; ++round) {
            for (const auto& [folder, file] : flx::test::everyGeneratedChart()) {
                if (!playToTheEnd(harness, folder, file)) {
                    bench.SkipWithError(("the song did not end: " + file).c_str());
                    return;
                }
                std::printf("round %d  %-22s %7.1f MB\n", round, file.c_str(), residentMegabytes());
                std::fflush(stdout);
            }
            afterRound.push_back(residentMegabytes());
        }
        bench.counters["round1_MB"] = afterRound[0];
        bench.counters["round3_MB"] = afterRound[2];
        bench.counters["growth_after_round1_MB"] = *std::max_element(afterRound.begin() + 1, afterRound.end()) - afterRound[0];
    }
}

BENCHMARK(BM_SoakEveryChartThreeRounds)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
