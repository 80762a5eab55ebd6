// One drawn frame (one engine step, then the draw) of a state full of animated sprites split over a
// world camera and a transparent HUD camera, on the headless renderer and on SDL's software renderer.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"
#include "engine/game/State.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/SdlBackend.h"

namespace {

using namespace flx;

// Eight 64 x 64 frames side by side, each a different shade, named like an exported atlas.
std::shared_ptr<FrameCollection> danceAtlas() {
    auto graphic = Graphic::blank(8 * 64, 64);
    auto atlas = std::make_shared<FrameCollection>(graphic);
    for (int i = 0; i < 8; ++i) {
        graphic->fillRect(i * 64 + 4, 4, 56, 56, 0xFF203040u + 0x00100800u * static_cast<uint32_t>(i));
        atlas->frames.push_back({"dance000" + std::to_string(i), {i * 64.0, 0, 64, 64}, false, {}, {64, 64}});
    }
    return atlas;
}

class CrowdState : public State {
public:
    explicit CrowdState(int count) : count_(count) {}

    void create() override {
        auto hud = std::make_shared<Camera>();
        hud->bgColor = 0;
        G::cameras.add(hud);
        const auto atlas = danceAtlas();
        for (int i = 0; i < count_; ++i) {
            auto dancer = std::make_shared<Sprite>((i * 37) % (G::width - 64), (i * 53) % (G::height - 64));
            dancer->setFrames(atlas);
            dancer->animation.addByPrefix("dance", "dance", 24);
            dancer->animation.play("dance", true, false, i % 8);
            dancer->antialiasing = true;
            dancer->velocity.set(i % 3 - 1, 0);
            if (i % 2) dancer->cameras = {hud.get()};
            add(dancer);
        }
        G::camera->scroll.set(10, 5);
    }

private:
    int count_;
};

void runFrames(benchmark::State& state, Backend& backend) {
    const int count = static_cast<int>(state.range(0));
    Game game(1280, 720, [count] { return std::make_shared<CrowdState>(count); });
    backend.createRenderer(1280, 720);
    game.setBackend(&backend);
    for (auto _ : state) game.frame(1.0 / 120);
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameHeadless(benchmark::State& state) {
    HeadlessBackend backend;
    runFrames(state, backend);
}

void BM_FrameSoftwareWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowConfig config;
    config.title = "bench";
    SdlBackend backend(config);
    runFrames(state, backend);
}

} // namespace

BENCHMARK(BM_FrameHeadless)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameSoftwareWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
