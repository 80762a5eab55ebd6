// Cost of every frame (update and draw submission on the headless renderer, which only records) of
// each screen, from its first drawn frame on, while a player walks through it at the real game's
// pace: the worst frame, the 99th percentile, the first frame (which holds the screen's creation) and
// the frame that hands over to the next screen. A frame over 8 ms is a stall the player sees. Also the start-up, from registering the libraries to the title's first drawn frame.
//
// The same walks again as BM_<screen>Rasterised: every frame also rasterised, through SDL's software
// renderer into an off-screen 1280 x 720 surface, as a window without a graphics card draws it, so
// the figures are the whole frame a player waits for (only handing the picture to the display is
// left out). On one core: taskset -c 3 ../bench/bench_ScreenFrameBench --benchmark_filter=Rasterised
//
// A screen's case is a few lines: how to make the screen, and what the player does in each frame
// (see measureScreen). Run from the build's run folder:
//     cd build/run && ../bench/bench_ScreenFrameBench
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/core/Trace.h"
#include "engine/game/TransitionableState.h"
#include "engine/input/KeyCode.h"
#include "engine/system/Settings.h"
#include "gameplay/Conductor.h"
#include "gameplay/GameOverSubstate.h"
#include "gameplay/PauseSubState.h"
#include "gameplay/PlayState.h"
#include "menus/FreeplayState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsMenu.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "shell/Discord.h"
#include "shell/ManifestResources.h"
#include "shell/PlayerSettings.h"
#include "support/ChartPresses.h"
#include "support/Harness.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using flx::KeyCode;
using flx::test::Harness;

constexpr double kFrame = 1.0 / 120;
// A frame over this is a stall: it shows as a hitch at any refresh rate.
constexpr double kStallUs = 8000;

// Whether the walk running now rasterises its frames (the Rasterised family).
bool rasterising = false;

double microsecondsSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
}

// What the player does before frame `frame` of the screen (0 is its first drawn frame): press or
// release keys, look at the state. False ends the walk before that frame.
using Step = std::function<bool(Harness&, int frame)>;

// Keys tapped at given seconds of the screen's clock, and the walk's length.
struct Tap {
    double seconds;
    int key;
};
Step tapping(std::vector<Tap> taps, double seconds) {
    return [taps = std::move(taps), seconds](Harness& h, int frame) {
        const double now = frame * kFrame;
        for (const Tap& tap : taps) {
            const int at = static_cast<int>(tap.seconds / kFrame);
            if (frame == at) h.press(tap.key);
            if (frame == at + 1) h.release(tap.key);
        }
        return now < seconds;
    };
}

// A run of the game as a new player's: a save record in a scratch folder, the libraries and fonts
// as the application registers them, no version check, a fixed random seed.
class FreshRun {
public:
    FreshRun() : home_("XDG_DATA_HOME", data_.path().string()) {
        flx::setTraceSink([](const std::string&) {});
        flx::Settings::set("versionCheckUrl", "");
        flx::G::random.setSeed(7);
        flx::G::save = flx::Save();
        PlayerSettings::reset();
        TitleState::initialized = false;
    }
    ~FreshRun() {
        if (flx::G::sound.music) flx::G::sound.music->stop();
        DiscordClient::shutdown();
        PlayerSettings::reset();
        flx::setTraceSink({});
    }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;

    static void registerLibraries() {
        ManifestResources::init();
        ManifestResources::preload();
    }

private:
    flx::test::TempFolder data_;
    flx::test::ScopedEnv home_;
};

// Runs the harness's frames at the pace of the real game (1/120 s of real time each, sleeping out
// what a frame leaves), so work handed to other threads has the time it would have in a real run.
class PacedFrames {
public:
    explicit PacedFrames(Harness& h) : h_(h), next_(Clock::now()) {}

    // One frame; its cost in microseconds.
    double advance() {
        const auto start = Clock::now();
        h_.advance(1, kFrame);
        const double cost = microsecondsSince(start);
        next_ = std::max(next_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrame)),
                         start);
        std::this_thread::sleep_until(next_);
        return cost;
    }

private:
    Harness& h_;
    Clock::time_point next_;
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// A fresh run starts on the title, as the application does (drawing every frame, at the real
// game's pace). For another screen the title runs its first 1.1 s (the save record, controls and
// screen transitions are set up), then the screen is switched to; the frame it first draws in holds
// its creation. From the screen's first drawn frame on, frames run with the player's steps until
// the step says stop or the screen gives way to another (that frame is the next screen's creation,
// not this one's). The frames after the first are the ones that must not stall.
//
// An overlay (pause, game over) opens over a screen: `leadIn` runs the frames before it (its steps
// until it says stop), the last of them being the overlay's creation; the overlay's walk starts with
// the frame after.
void measureScreen(benchmark::State& bench, const char* name, const flx::StateFactory& screen, const Step& step,
                   const Step& leadIn = {}) {
    FreshRun run;
    FreshRun::registerLibraries();
    std::vector<double> costs;
    double first = 0;
    double handover = 0;
    double worst = 0;
    int worstFrame = 0;
    int stalls = 0;
    for (auto _ : bench) {
        costs.clear();
        stalls = 0;
        handover = 0;
        TitleState::initialized = false;
        const auto begin = Clock::now();
        Harness h([] { return flx::makeState<TitleState>(); },
                  Harness::Options{.draw = true, .rasterise = rasterising});
        const double creation = microsecondsSince(begin);
        PacedFrames frames(h);
        first = creation + frames.advance();
        if (screen) {
            for (int lead = 1; lead < 132; ++lead) frames.advance();
            const flx::State* const title = h.state();
            flx::G::switchState(screen());
            for (int wait = 0; wait < 600 && h.state() == title; ++wait) first = frames.advance();
        }
        if (leadIn)
            for (int frame = 0; frame < 120 * 600 && leadIn(h, frame); ++frame) first = frames.advance();
        const flx::State* const shown = h.state();
        for (int frame = 1; frame < 120 * 600 && step(h, frame); ++frame) {
            const double cost = frames.advance();
            if (h.state() != shown) {
                handover = cost;
                break;
            }
            if (costs.empty() || cost > worst) {
                worst = cost;
                worstFrame = frame;
            }
            if (cost > kStallUs) {
                ++stalls;
                // Rasterised frames are judged by their median and percentiles, not one by one.
                if (!rasterising) std::printf("%s: stall of %.1f ms at %.3f s\n", name, cost / 1000, frame * kFrame);
            }
            costs.push_back(cost);
        }
    }
    flx::setTraceSink([](const std::string&) {});
    bench.counters["worst_us"] = percentile(costs, 1.0);
    bench.counters["p99_us"] = percentile(costs, 0.99);
    bench.counters["median_us"] = percentile(costs, 0.5);
    bench.counters["first_us"] = first;
    // The frame the next screen was created and first drawn in, when the walk led to one.
    bench.counters["handover_us"] = handover;
    bench.counters["worst_at_s"] = worstFrame * kFrame;
    bench.counters["frames"] = static_cast<double>(costs.size());
    bench.counters["stalls"] = stalls;
    bench.SetLabel(name);
}

// The intro's lines on the beat up to the title screen at 13 s, confirm, and the wait for the menu.
void BM_Title(benchmark::State& bench) {
    measureScreen(bench, "title", nullptr, tapping({{14, KeyCode::ENTER}}, 30));
}

// Down through the entries and back up, then story mode.
void BM_MainMenu(benchmark::State& bench) {
    measureScreen(bench, "main menu", [] { return flx::makeState<MainMenuState>(); },
                  tapping({{1, KeyCode::DOWN}, {1.5, KeyCode::DOWN}, {2, KeyCode::DOWN}, {2.5, KeyCode::UP},
                           {3, KeyCode::UP}, {3.5, KeyCode::UP}, {4, KeyCode::ENTER}},
                          10));
}

// Through the weeks and back, every difficulty both ways, then the first week.
void BM_StoryMenu(benchmark::State& bench) {
    measureScreen(bench, "story menu", [] { return flx::makeState<StoryMenuState>(); },
                  tapping({{1, KeyCode::DOWN}, {1.5, KeyCode::DOWN}, {2, KeyCode::UP}, {2.5, KeyCode::UP},
                           {3, KeyCode::RIGHT}, {3.4, KeyCode::RIGHT}, {3.8, KeyCode::RIGHT}, {4.2, KeyCode::LEFT},
                           {4.6, KeyCode::LEFT}, {5, KeyCode::ENTER}},
                          10));
}

// Down the songs and back, the difficulties, then back to the main menu.
void BM_Freeplay(benchmark::State& bench) {
    measureScreen(bench, "free play", [] { return flx::makeState<FreeplayState>(); },
                  tapping({{1, KeyCode::DOWN}, {1.4, KeyCode::DOWN}, {1.8, KeyCode::UP}, {2.2, KeyCode::RIGHT},
                           {2.6, KeyCode::RIGHT}, {3, KeyCode::LEFT}, {3.4, KeyCode::UP}, {4, KeyCode::ESCAPE}},
                          8));
}

// Into each category, down its options, a toggle and a number changed, back out.
void BM_Options(benchmark::State& bench) {
    measureScreen(bench, "options", [] { return flx::makeState<OptionsMenu>(); },
                  tapping({{1, KeyCode::ENTER}, {1.4, KeyCode::DOWN}, {1.8, KeyCode::ENTER}, {2.2, KeyCode::DOWN},
                           {2.6, KeyCode::DOWN}, {3, KeyCode::DOWN}, {3.4, KeyCode::DOWN}, {3.8, KeyCode::DOWN},
                           {4.2, KeyCode::DOWN}, {4.6, KeyCode::RIGHT}, {5, KeyCode::ESCAPE}, {5.4, KeyCode::DOWN},
                           {5.8, KeyCode::ENTER}, {6.2, KeyCode::ENTER}, {6.6, KeyCode::ESCAPE},
                           {7, KeyCode::DOWN}, {7.4, KeyCode::ENTER}, {7.8, KeyCode::DOWN}, {8.2, KeyCode::ENTER},
                           {8.6, KeyCode::ESCAPE}},
                          10));
}

// A play state of a chart, as free play starts one: its pictures are asked for at the choice, before
// the exit transition plays.
flx::StateFactory playing(ChartSong chart) {
    return [chart] {
        PlayState::SONG = chart;
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 2;
        PlayState::decodeAhead();
        return flx::makeState<PlayState>();
    };
}

PlayState* playState(Harness& h) { return dynamic_cast<PlayState*>(h.state()); }

// Presses the chart's notes as a player who is not perfect does: most on time, some late, some
// missed, a few stray presses.
Step pressingNotes(const ChartSong& chart) {
    auto script = std::make_shared<flx::test::PressScript>(flx::test::playerPresses(*chart, true));
    return [script](Harness& h, int) {
        script->beforeFrame(Conductor::songPosition + kFrame * 1000,
                            [&h](int key, bool down) { down ? h.press(key) : h.release(key); });
        return true;
    };
}

// The whole song of the densest generated chart, with presses, from the count-in's first frame to
// the song's end (free play takes over).
void BM_Play(benchmark::State& bench) {
    const ChartSong chart = flx::test::densestGeneratedChart();
    measureScreen(bench, "play", playing(chart), pressingNotes(chart));
}

// Pause two seconds into the song: down through the menu and back up, resume, two seconds of song.
void BM_Pause(benchmark::State& bench) {
    const ChartSong chart = flx::test::densestGeneratedChart();
    bool pressed = false;
    const Step leadIn = [&pressed](Harness& h, int) {
        const PlayState* play = playState(h);
        if (h.subStateAs<PauseSubState>()) {
            h.release(KeyCode::ENTER);
            return false;
        }
        if (play && !pressed && !play->startingSong && Conductor::songPosition > 2000) {
            h.press(KeyCode::ENTER);
            pressed = true;
        }
        return true;
    };
    const Step menu = tapping({{0.5, KeyCode::DOWN}, {0.9, KeyCode::DOWN}, {1.3, KeyCode::DOWN}, {1.7, KeyCode::UP},
                               {2.1, KeyCode::UP}, {2.5, KeyCode::UP}, {3, KeyCode::ENTER}},
                              5);
    // Up to the resume: the frames after it are the song's again.
    const Step walk = [menu](Harness& h, int frame) { return h.subStateAs<PauseSubState>() && menu(h, frame); };
    measureScreen(bench, "pause", playing(chart), walk, leadIn);
}

// Death a second into the song: the fall, the camera's glide, the loop, then a retry (the confirm,
// the jingle and the fade up to the new play state).
void BM_GameOver(benchmark::State& bench) {
    const ChartSong chart = flx::test::densestGeneratedChart();
    const Step leadIn = [](Harness& h, int) {
        PlayState* play = playState(h);
        if (h.subStateAs<GameOverSubstate>()) return false;
        if (play && !play->startingSong && Conductor::songPosition > 1000) play->health = -1;
        return true;
    };
    measureScreen(bench, "game over", playing(chart), tapping({{5, KeyCode::ENTER}}, 10),
                  leadIn);
}

// The chart editor on the densest chart: notes placed with the mouse, the wheel scrolling, the
// sections stepped through, the song played back and paused.
void BM_ChartEditor(benchmark::State& bench) {
    const ChartSong chart = flx::test::densestGeneratedChart();
    const auto editor = [chart] {
        PlayState::SONG = chart;
        ChartingState::lastSection = 0;
        return flx::makeState<ChartingState>();
    };
    struct Click {
        double seconds;
        int column;
        int row;
    };
    const std::vector<Click> clicks{{1, 1, 2}, {1.3, 2, 4}, {1.6, 5, 6}, {1.9, 6, 9}, {2.2, 3, 12}, {2.5, 1, 2}};
    const Step tapped = tapping({{3, KeyCode::RIGHT}, {3.4, KeyCode::RIGHT}, {3.8, KeyCode::LEFT}, {5, KeyCode::SPACE},
                                 {9, KeyCode::SPACE}, {9.5, KeyCode::S}, {9.8, KeyCode::W}},
                                11);
    const Step step = [clicks, tapped](Harness& h, int frame) {
        for (const Click& click : clicks) {
            const int at = static_cast<int>(click.seconds / kFrame);
            const double x = click.column * 40 + 20 - flx::G::camera->scroll.x;
            const double y = click.row * 40 + 20 - flx::G::camera->scroll.y;
            if (frame == at) h.moveMouse(x, y);
            if (frame == at + 1) h.mouseDown();
            if (frame == at + 2) h.mouseUp();
        }
        if (frame > 4.2 / kFrame && frame < 4.8 / kFrame && frame % 6 == 0) h.wheel(frame % 12 == 0 ? -1 : 1);
        return tapped(h, frame);
    };
    measureScreen(bench, "chart editor", editor, step);
}

// From registering the libraries (the application's start) to the title's first drawn frame.
void BM_StartUpToFirstTitleFrame(benchmark::State& bench) {
    FreshRun run;
    for (auto _ : bench) {
        TitleState::initialized = false;
        FreshRun::registerLibraries();
        {
            Harness h([] { return flx::makeState<TitleState>(); }, Harness::Options{.draw = true});
            h.advance(1, kFrame);
        }
        flx::setTraceSink([](const std::string&) {});
    }
}

BENCHMARK(BM_Title)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoryMenu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Freeplay)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Options)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Play)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pause)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameOver)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartEditor)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpToFirstTitleFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

// Every screen's walk again, its frames rasterised.
const bool rasterisedWalks = [] {
    using Walk = void (*)(benchmark::State&);
    const std::pair<const char*, Walk> walks[] = {
        {"BM_TitleRasterised", BM_Title},         {"BM_MainMenuRasterised", BM_MainMenu},
        {"BM_StoryMenuRasterised", BM_StoryMenu}, {"BM_FreeplayRasterised", BM_Freeplay},
        {"BM_OptionsRasterised", BM_Options},     {"BM_PlayRasterised", BM_Play},
        {"BM_PauseRasterised", BM_Pause},         {"BM_GameOverRasterised", BM_GameOver},
        {"BM_ChartEditorRasterised", BM_ChartEditor},
    };
    for (const auto& [name, walk] : walks) {
        benchmark::RegisterBenchmark(name, [walk = walk](benchmark::State& bench) {
            rasterising = true;
            walk(bench);
            rasterising = false;
        })->Iterations(1)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
