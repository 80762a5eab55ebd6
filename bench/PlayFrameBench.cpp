// Cost of the play state's frame (update and draw submission on the headless renderer, which only
// records) over a whole song of the densest generated chart: the median, the 99th percentile and the
// worst frame. Also the same chart stretched to ten times its length (notes waiting to spawn must
// cost nothing per frame), the play state's creation up to its first drawn frame (also for a chart
// of 200,000 notes), and the frame with a scripted press for every player's note, so that judging
// and its pop-ups are part of the cost.
//
// Run from the build's run folder (the generated assets): cd build/run && ../bench/bench_PlayFrameBench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/core/Trace.h"
#include "engine/game/Game.h"
#include "engine/graphics/Renderer.h"
#include "engine/game/TransitionableState.h"
#include "engine/input/KeyCode.h"
#include "engine/system/Assets.h"
#include "gameplay/Conductor.h"
#include "gameplay/Note.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/Paths.h"
#include "shell/PlayerSettings.h"
#include "support/ChartPresses.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr double kFrame = 1.0 / 120;

// The chart's sections repeated to `times` its length, each copy's notes shifted by the length.
ChartSong repeated(const ChartSong& song, int times) {
    auto longer = std::make_shared<json>(*song);
    const json sections = Song::arrayOf(*song, "notes");
    double length = 0;
    for (const auto& section : sections)
        for (const auto& entry : Song::arrayOf(section, "sectionNotes")) length = std::max(length, Song::numberAt(entry, 0));
    length += 1000;
    json all = json::array();
    for (int copy = 0; copy < times; ++copy) {
        for (json section : sections) {
            for (auto& entry : section["sectionNotes"]) entry[0] = Song::numberAt(entry, 0) + copy * length;
            all.push_back(section);
        }
    }
    (*longer)["notes"] = all;
    return longer;
}

flx::WindowConfig benchWindow() {
    flx::WindowConfig config;
    config.title = "bench";
    return config;
}

class PlayRun {
public:
    PlayRun() {
        flx::setTraceSink([](const std::string&) {});
        flx::Assets::init("./");
        flx::G::save = flx::Save();
        flx::G::save.data() = {{"fpsCap", 120}, {"scrollSpeed", 1}, {"accuracyDisplay", true}};
        flx::TransitionableState::defaultTransIn = nullptr;
        flx::TransitionableState::defaultTransOut = nullptr;
        PlayerSettings::reset();
        PlayerSettings::init();
        backend_.createRenderer(1280, 720);
        game_ = std::make_unique<flx::Game>(1280, 720, [] { return flx::makeState<flx::State>(); });
        game_->setBackend(&backend_);
        frame();
    }
    ~PlayRun() {
        game_.reset();
        PlayerSettings::reset();
        flx::Assets::reset();
        flx::setTraceSink({});
    }

    // The play state takes over with the next frame.
    void start(ChartSong song, bool autoplay) {
        flx::G::save.data()["autoplay"] = autoplay;
        // No game over: every run plays the whole song, whatever it misses.
        flx::G::save.data()["practicemode"] = true;
        PlayState::SONG = std::move(song);
        PlayState::isStoryMode = false;
        flx::G::switchState(flx::makeState<PlayState>());
    }

    PlayState* play() const { return dynamic_cast<PlayState*>(game_->state()); }

    // One frame; returns its cost in microseconds.
    double frame() {
        backend_.advance(kFrame);
        backend_.pollEvents();
        const auto begin = Clock::now();
        game_->frame(kFrame);
        return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    }

    // Frames until the song has ended (the play state gives way); the cost of every frame of the song.
    std::vector<double> playToEnd(std::vector<flx::test::LanePress> presses = {}) {
        std::vector<double> costs;
        flx::test::PressScript script(std::move(presses));
        const auto send = [this](int key, bool down) { down ? backend_.pushKeyDown(key) : backend_.pushKeyUp(key); };
        frame(); // the switch and the play state's creation
        while (play() && costs.size() < 200000) {
            script.beforeFrame(Conductor::songPosition + kFrame * 1000, send);
            const double clock = Conductor::songPosition;
            const double cost = frame();
            if (play() && !play()->startingSong) {
                costs.push_back(cost);
                if (costs.size() == 3000 && flx::G::renderer) quadsMidSong = static_cast<double>(flx::G::renderer->quadCount());
                if (cost > worst) {
                    worst = cost;
                    worstClock = clock;
                }
            }
        }
        return costs;
    }

    double worst = 0;
    double worstClock = 0;
    double quadsMidSong = 0;

private:
    flx::HeadlessBackend backend_{benchWindow()};
    std::unique_ptr<flx::Game> game_;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[index];
}

void report(benchmark::State& bench, const std::vector<double>& costs) {
    bench.counters["median_us"] = percentile(costs, 0.5);
    bench.counters["p99_us"] = percentile(costs, 0.99);
    bench.counters["worst_us"] = percentile(costs, 1.0);
    bench.counters["frames"] = static_cast<double>(costs.size());
}

void songFrames(benchmark::State& bench, int times, bool autoplay, bool pressEveryNote) {
    PlayRun run;
    const ChartSong chart = repeated(flx::test::densestGeneratedChart(), times);
    std::vector<double> costs;
    for (auto _ : bench) {
        run.start(chart, autoplay);
        costs = run.playToEnd(pressEveryNote ? flx::test::playerPresses(*chart) : std::vector<flx::test::LanePress>{});
    }
    bench.SetLabel(Song::stringOf(*chart, "song"));
    report(bench, costs);
    bench.counters["worst_at_ms"] = run.worstClock;
    bench.counters["quads"] = run.quadsMidSong;
    // What judging made of the run (practice mode: nothing ends it early).
    bench.counters["sicks"] = PlayState::sicks;
    bench.counters["misses"] = PlayState::misses;
}

void BM_PlayFrame(benchmark::State& bench) { songFrames(bench, 1, false, false); }
void BM_PlayFrameTenTimesLonger(benchmark::State& bench) { songFrames(bench, 10, false, false); }
void BM_PlayFrameAutoplay(benchmark::State& bench) { songFrames(bench, 1, true, false); }
void BM_PlayFramePressEveryNote(benchmark::State& bench) { songFrames(bench, 1, false, true); }

// From a new play state to its first drawn frame (the second and later runs find warm caches).
void BM_PlayStateCreateToFirstFrame(benchmark::State& bench) {
    PlayRun run;
    const ChartSong chart = flx::test::densestGeneratedChart();
    run.start(chart, false);
    run.frame();
    for (auto _ : bench) {
        run.start(chart, false);
        run.frame();
    }
}

// Heads and held pieces the play state built for a chart: those waiting to spawn and those spawned.
double builtNotes(const PlayState& play) {
    return static_cast<double>(play.unspawnNotes.size() + play.notes->length());
}

// How many copies of a chart build at least `notes` notes, given what one copy builds: its entries
// are heads, the rest hold pieces, which stop at the chart-wide budget.
int copiesFor(double notes, const json& song, double builtPerCopy) {
    double heads = 0;
    for (const auto& section : Song::arrayOf(song, "notes"))
        for (const auto& entry : Song::arrayOf(section, "sectionNotes")) heads += entry.is_array() ? 1 : 0;
    if (heads == 0) return 1;
    const double pieces = builtPerCopy - heads;
    const double budget = PlayState::maxChartHoldPieces;
    int copies = 1;
    while (copies * heads + std::min(copies * pieces, budget) < notes) ++copies;
    return copies;
}

// A chart of at least 200,000 built notes (the densest chart repeated): from a new play state to its
// first drawn frame, which builds them all, and the heap that state holds then.
void BM_PlayStateCreateLargeChart(benchmark::State& bench) {
    PlayRun run;
    // As free play does before a song: the notes' art is found through the week's library.
    Paths::setCurrentLevel("week1");
    const ChartSong densest = flx::test::densestGeneratedChart();
    run.start(densest, false);
    run.frame();
    const ChartSong chart = repeated(densest, copiesFor(200000, *densest, builtNotes(*run.play())));
    double heapMB = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        run.start(densest, false);  // the large chart's play state is gone before the next is measured
        run.frame();
        bench.ResumeTiming();
        const size_t before = mallinfo2().uordblks;
        run.start(chart, false);
        run.frame();
        heapMB = static_cast<double>(mallinfo2().uordblks - before) / (1024 * 1024);
    }
    bench.counters["notes"] = builtNotes(*run.play());
    bench.counters["heap_MB"] = heapMB;
    Paths::currentLevel.reset();
}

BENCHMARK(BM_PlayFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameTenTimesLonger)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFramePressEveryNote)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStateCreateToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStateCreateLargeChart)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
