#include "engine/game/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/system/ExitEvent.h"
#include "engine/system/ProcessMemory.h"
#include "engine/G.h"
#include "engine/backend/HeadlessBackend.h"

namespace flx {

namespace {
// With FLX_FIRST_FRAME_SINCE set to a moment in nanoseconds of the system clock (the start-up
// benchmark sets it to the program's start: date +%s%N), prints how long after it the first frame
// was shown. Silent otherwise.
void reportFirstFrame() {
    const char* since = std::getenv("FLX_FIRST_FRAME_SINCE");
    if (!since || !*since) return;
    const auto start = std::chrono::system_clock::time_point(std::chrono::nanoseconds(std::strtoll(since, nullptr, 10)));
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now() - start).count();
    std::printf("first frame shown %.1f ms after start\n", ms);
    std::fflush(stdout);
}
} // namespace

App::App(const WindowConfig& config) : backend_(Backend::create(config)) {
    // Pictures, their textures and text surfaces come and go with every screen; their memory should
    // go back to the system with them.
    ProcessMemory::mapLargeBlocks();
    // The sound card (or the virtual device headless) opens now, so its trace line comes at start.
    G::sound.init();
    // Unattended headless runs stop after FLX_HEADLESS_FRAMES frames.
    if (auto* headless = dynamic_cast<HeadlessBackend*>(backend_.get())) {
        if (const char* frames = std::getenv("FLX_HEADLESS_FRAMES")) headless->setFrameLimit(std::strtoul(frames, nullptr, 10));
    }
}

App::~App() {
    game_.reset();
    G::sound.shutdown();
    backend_.reset();
}

Game& App::start(int gameWidth, int gameHeight, StateFactory initialState, int updateFramerate, int drawFramerate) {
    backend_->createRenderer(gameWidth, gameHeight);
    game_ = std::make_unique<Game>(gameWidth, gameHeight, std::move(initialState), updateFramerate, drawFramerate);
    game_->setBackend(backend_.get());
    return *game_;
}

int App::run() {
    if (!game_) throw std::logic_error("App::run before App::start");
    double lastFrameTime = backend_->now();
    while (backend_->pollEvents()) runFrame(lastFrameTime);
    ExitEvent::dispatch(0);
    return 0;
}

// One drawn frame at the cap. While paused nothing updates or draws and the sounds hold; the clock
// restarts afterwards so the pause does not count as elapsed time.
void App::runFrame(double& lastFrameTime) {
    if (backend_->paused()) {
        if (!paused_) G::sound.pause();
        paused_ = true;
        backend_->waitForEvents(0.1);
        lastFrameTime = backend_->now();
        return;
    }
    if (paused_) G::sound.resume();
    paused_ = false;
    backend_->waitUntil(lastFrameTime + 1.0 / game_->drawFramerate());
    const double now = backend_->now();
    const double elapsed = now - lastFrameTime;
    lastFrameTime = now;
    game_->frame(elapsed);
    if (!firstFrameShown_) reportFirstFrame();
    firstFrameShown_ = true;
}

} // namespace flx
