#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/G.h"
#include "engine/graphics/Object.h"
#include "engine/core/Timer.h"
#include "engine/core/Tween.h"

using flx::G;

// One engine step with many running tweens (menus and the play state bob, fade and zoom things).
static void BM_TweenStep(benchmark::State& state) {
    G::tweens.clear();
    std::vector<std::shared_ptr<flx::Object>> objects;
    for (int i = 0; i < state.range(0); ++i) {
        auto o = std::make_shared<flx::Object>();
        flx::Tween::tween(o, {{&o->y, 100.0}, {&o->x, 50.0}}, 4.0,
                          {.type = flx::TweenType::PingPong, .ease = flx::Ease::quadInOut});
        objects.push_back(o);
    }
    for (auto _ : state) G::tweens.update(1.0 / 120);
    G::tweens.clear();
}
BENCHMARK(BM_TweenStep)->Arg(16)->Arg(256)->Arg(2048);

// Short tweens started every step and finishing all the time, as the ghost-note fades do.
static void BM_TweenChurn(benchmark::State& state) {
    G::tweens.clear();
    auto o = std::make_shared<flx::Object>();
    for (auto _ : state) {
        for (int lane = 0; lane < 4; ++lane) flx::Tween::tween(o, {{&o->x, 0.0}}, 0.1);
        G::tweens.update(1.0 / 120);
    }
    state.counters["running"] = static_cast<double>(G::tweens.size());
    G::tweens.clear();
}
BENCHMARK(BM_TweenChurn);

// One engine step with many endless timers.
static void BM_TimerStep(benchmark::State& state) {
    G::timers.clear();
    int ticks = 0;
    std::vector<std::shared_ptr<flx::Timer>> timers;
    for (int i = 0; i < state.range(0); ++i) timers.push_back(flx::Timer::create(0.05, [&](flx::Timer&) { ++ticks; }, 0));
    for (auto _ : state) G::timers.update(1.0 / 120);
    benchmark::DoNotOptimize(ticks);
    G::timers.clear();
}
BENCHMARK(BM_TimerStep)->Arg(16)->Arg(1024);
