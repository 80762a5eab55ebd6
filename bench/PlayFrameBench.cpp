// Cost of the play state's frame (update and draw submission on the headless renderer, which only
// records) over a whole song of the densest generated chart: the median, the 99th percentile and the
// worst frame. Also the same chart stretched to ten times its length and played to its end over its
// tracks chained ten times (what the frame does must not grow with the chart: its median against the
// plain run's, in the same process), the play state's creation up to its first drawn frame (also for
// a chart of 200,000 notes), and the frame with a scripted press for every player's note, so that
// judging and its pop-ups are part of the cost.
//
// Run from the build's run folder (the generated assets): cd build/run && ../bench/bench_PlayFrameBench
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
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

// The Ogg checksum (CRC-32, polynomial 0x04c11db7, unreflected, from 0) of a page.
std::uint32_t oggChecksum(const std::uint8_t* bytes, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            entries[i] = r;
        }
        return entries;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ bytes[i]) & 0xff];
    return crc;
}

// An Ogg file played `times` times in a row: a chained stream of copies, each under its own serial
// number (a chain's links must differ), its pages' checksums made anew.
std::vector<std::uint8_t> chained(const std::vector<std::uint8_t>& ogg, int times) {
    std::vector<std::uint8_t> out;
    out.reserve(ogg.size() * static_cast<std::size_t>(times));
    for (int copy = 0; copy < times; ++copy) {
        for (std::size_t at = 0; at + 27 <= ogg.size();) {
            const std::size_t segments = ogg[at + 26];
            std::size_t size = 27 + segments;
            for (std::size_t s = 0; s < segments && at + 27 + s < ogg.size(); ++s) size += ogg[at + 27 + s];
            size = std::min(size, ogg.size() - at);
            const std::size_t page = out.size();
            out.insert(out.end(), ogg.begin() + static_cast<std::ptrdiff_t>(at),
                       ogg.begin() + static_cast<std::ptrdiff_t>(at + size));
            out[page + 14] = static_cast<std::uint8_t>(out[page + 14] + copy);
            std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(page + 22), 4, 0);
            const std::uint32_t crc = oggChecksum(out.data() + page, size);
            for (int i = 0; i < 4; ++i) out[page + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
            at += size;
        }
    }
    return out;
}

// For as long as it lives, the song's three tracks play `times` times in a row: chained copies in a
// scratch folder of the run folder (asset files must lie inside it), registered in place of the
// song's own in the songs library, which is registered anew from its manifest afterwards.
class LongerTracks {
public:
    LongerTracks(const std::string& song, int times)
        : folder_(".bench-tracks-" + std::to_string(getpid())) {
        std::filesystem::create_directories(folder_);
        const std::string manifestPath = *flx::Assets::libraryPath("songs");
        const std::filesystem::path manifestFolder = std::filesystem::path(manifestPath).parent_path();
        json manifest = json::parse(std::ifstream(manifestPath));
        const std::string up = upToRunFolder(manifestFolder / manifest.value("rootPath", ""));
        for (const std::string& id : {Paths::inst(song), Paths::voices(song), Paths::secVoices(song)}) {
            const auto bytes = flx::Assets::getBytes(id);
            if (!bytes) continue;
            const std::string file = folder_ + "/" + std::filesystem::path(id).filename().string();
            const auto longer = chained(*bytes, times);
            std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(longer.data()),
                                                        static_cast<std::streamsize>(longer.size()));
            const std::string entryId = id.substr(id.find(':') + 1);
            for (auto& entry : manifest["assets"])
                if (entry.value("id", "") == entryId) entry["path"] = up + file;
        }
        flx::Assets::registerLibraryFromText("songs", manifest.dump(), manifestFolder.string() + "/");
    }
    ~LongerTracks() {
        flx::Assets::registerLibraryFromFile("songs", *flx::Assets::libraryPath("songs"));
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LongerTracks(const LongerTracks&) = delete;
    LongerTracks& operator=(const LongerTracks&) = delete;

private:
    // The way from a folder of the run folder back up to it ("../../" from "assets/songs").
    static std::string upToRunFolder(const std::filesystem::path& folder) {
        std::string up;
        for (const auto& part : folder.lexically_normal())
            if (!part.empty() && part != ".") up += "../";
        return up;
    }

    std::string folder_;
};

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
        // As free play and the story menu set it: the shared library's pictures (the notes') are found.
        Paths::setCurrentLevel("week1");
        backend_.createRenderer(1280, 720);
        game_ = std::make_unique<flx::Game>(1280, 720, [] { return flx::makeState<flx::State>(); });
        game_->setBackend(&backend_);
        frame();
    }
    ~PlayRun() {
        game_.reset();
        PlayerSettings::reset();
        Paths::currentLevel.reset();
        flx::Assets::reset();
        flx::setTraceSink({});
    }

    // The song is chosen, as free play's confirm does: its pictures are asked for.
    void choose(ChartSong song, bool autoplay) {
        flx::G::save.data()["autoplay"] = autoplay;
        // No game over: every run plays the whole song, whatever it misses.
        flx::G::save.data()["practicemode"] = true;
        PlayState::SONG = std::move(song);
        PlayState::isStoryMode = false;
        PlayState::decodeAhead();
    }

    // Chosen, and the play state takes over with the next frame.
    void start(ChartSong song, bool autoplay) {
        choose(std::move(song), autoplay);
        flx::G::switchState(flx::makeState<PlayState>());
    }

    // Frames of the current state for this long at the real game's pace.
    void runFor(double seconds) {
        const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame));
        const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        for (auto next = Clock::now(); next < end; next += tick) {
            frame();
            std::this_thread::sleep_until(next + tick);
        }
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

// The chart ten times over, to its end, against the plain chart played first in the same run.
void BM_PlayFrameTenTimesLonger(benchmark::State& bench) {
    constexpr int kTimes = 10;
    PlayRun run;
    const ChartSong plain = flx::test::densestGeneratedChart();
    const ChartSong longer = repeated(plain, kTimes);
    std::vector<double> plainCosts, costs;
    for (auto _ : bench) {
        run.start(plain, false);
        plainCosts = run.playToEnd();
        const LongerTracks tracks(Song::stringOf(*plain, "song"), kTimes);
        run.start(longer, false);
        costs = run.playToEnd();
    }
    bench.SetLabel(Song::stringOf(*plain, "song"));
    report(bench, costs);
    bench.counters["plain_median_us"] = percentile(plainCosts, 0.5);
    bench.counters["plain_frames"] = static_cast<double>(plainCosts.size());
    bench.counters["median_ratio"] = percentile(costs, 0.5) / std::max(percentile(plainCosts, 0.5), 1e-9);
}
void BM_PlayFrameAutoplay(benchmark::State& bench) { songFrames(bench, 1, true, false); }
void BM_PlayFramePressEveryNote(benchmark::State& bench) { songFrames(bench, 1, false, true); }

// The menus' exit transition: what a chosen song's pictures have to decode before its play state is made.
constexpr double kExitTransitionSeconds = 0.7;

// From a new play state to its first drawn frame (the frame that creates it), with the song chosen
// as a player chooses it: its pictures asked for, then the exit transition's frames. The second and
// later runs find warm caches.
void BM_PlayStateCreateToFirstFrame(benchmark::State& bench) {
    PlayRun run;
    const ChartSong chart = flx::test::densestGeneratedChart();
    run.start(chart, false);
    run.frame();
    std::vector<double> costs;
    for (auto _ : bench) {
        bench.PauseTiming();
        run.choose(chart, false);
        run.runFor(kExitTransitionSeconds);
        flx::G::switchState(flx::makeState<PlayState>());
        bench.ResumeTiming();
        costs.push_back(run.frame());
    }
    bench.counters["median_us"] = percentile(costs, 0.5);
    bench.counters["worst_us"] = percentile(costs, 1.0);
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
}

BENCHMARK(BM_PlayFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameTenTimesLonger)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFrameAutoplay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFramePressEveryNote)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStateCreateToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayStateCreateLargeChart)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
