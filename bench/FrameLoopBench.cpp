// Cost of headless frames: the fixed-step loop over a state with many moving objects, with and
// without drawing. Long play-throughs in tests run thousands of these.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/graphics/Sprite.h"
#include "engine/backend/HeadlessBackend.h"

namespace {

struct Crowd : flx::State {
    explicit Crowd(int count) : count(count) {}
    int count;
    void create() override {
        for (int i = 0; i < count; ++i) {
            auto s = std::make_shared<flx::Sprite>(i % 1280, i % 720);
            s->makeGraphic(8, 8, 0xFF00FF00);
            s->velocity = {10, -5};
            add(s);
        }
    }
};

void runFrames(benchmark::State& bench, bool draw) {
    flx::HeadlessBackend backend({"bench", 1280, 720});
    if (draw) backend.createRenderer(1280, 720);
    const int count = static_cast<int>(bench.range(0));
    flx::Game game(1280, 720, [count] { return std::make_shared<Crowd>(count); });
    game.setBackend(&backend);
    for (auto _ : bench) {
        backend.advance(1.0 / 60);
        backend.pollEvents();
        game.frame(1.0 / 60);  // two engine steps, one draw
    }
    bench.SetItemsProcessed(bench.iterations());
}

void BM_HeadlessFrame(benchmark::State& bench) { runFrames(bench, false); }
void BM_HeadlessFrameDrawn(benchmark::State& bench) { runFrames(bench, true); }

BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(2000);
BENCHMARK(BM_HeadlessFrameDrawn)->Arg(100)->Arg(2000);

} // namespace
