/*
 * Turns the real time of each drawn frame into engine steps followed by one draw, and carries out
 * state switches. G::switchState and G::resetState only leave a request with the game; step() acts
 * on it when the next step begins, so a state is not replaced in the middle of its own update. The
 * constructor makes its first switch at once.
 */
#include "engine/game/Game.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/input/ActionDigital.h"
#include "engine/G.h"
#include "engine/audio/SoundCache.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/MainThread.h"
#include "engine/core/Trace.h"
#include "engine/backend/Backend.h"
#include "engine/game/SoundTray.h"

namespace flx {

namespace {

// Catch-up under the fixed step is bounded only against a stall.
constexpr std::int64_t maxAccumulatedNs = 100'000'000;

std::int64_t toNs(double seconds) {
    // The negated test also turns NaN into 0, and the one-hour cap keeps the rounded value well
    // inside 64 bits.
    if (!(seconds > 0)) return 0;
    return std::llround(std::min(seconds, 3600.0) * 1e9);
}

} // namespace

Game::Game(int width, int height, StateFactory initialState, int updateFramerate, int drawFramerate)
    : drawFramerate_(std::max(1, drawFramerate)),
      stepSeconds_(1.0 / std::max(1, updateFramerate)),
      stepNs_(std::llround(1e9 * stepSeconds_)),
      soundTray_(std::make_unique<SoundTray>()) {
    if (!initialState) throw std::invalid_argument("Game needs a first state");
    resetGlobals(width, height, std::max(1, updateFramerate));
    G::game = this;
    G::sound.onVolumeKey = [this] { soundTray_->show(); };
    requested_ = initialState();
    if (!requested_) throw std::invalid_argument("Game: the first state factory made no state");
    if (!requested_->rebuild) requested_->rebuild = initialState;
    switchNow();
}

Game::~Game() {
    // Destroyed before G::game is cleared, so the state's clean-up can still reach the game.
    if (state_) state_->destroy();
    state_ = nullptr;
    requested_ = nullptr;
    G::timers.clear();
    G::tweens.clear();
    if (G::game == this) {
        G::game = nullptr;
        G::sound.onVolumeKey = nullptr;
    }
}

void Game::resetGlobals(int width, int height, int updateFramerate) {
    G::width = width;
    G::height = height;
    G::updateFramerate = updateFramerate;
    G::elapsed = 1.0 / updateFramerate;
    G::maxElapsed = 0.1;
    G::fixedTimestep = true;
    G::timers.clear();
    G::tweens.clear();
    G::cameras.reset();
    resetWorldBounds();
    resetInput();
}

void Game::resetWorldBounds() { G::worldBounds = Rect{-10, -10, G::width + 20.0, G::height + 20.0}; }

void Game::setDrawFramerate(int framesPerSecond) {
    if (framesPerSecond > 0) drawFramerate_ = framesPerSecond;
}

void Game::frame(double elapsedSeconds) {
    ++frames_;
    const std::int64_t elapsedNs = toNs(elapsedSeconds);
    ticksNs_ += elapsedNs;
    if (G::fixedTimestep) {
        // At 120 steps per second a step is 8,333,333 ns: a 20 ms frame runs two and carries
        // 3,333,334 ns into the next frame. The bound allows at most 12 steps after a stall; the
        // time beyond it is never stepped, though ticks() has counted it.
        accumulatorNs_ = std::min(accumulatorNs_ + elapsedNs, maxAccumulatedNs);
        while (accumulatorNs_ >= stepNs_) {
            accumulatorNs_ -= stepNs_;
            step(stepSeconds_);
        }
    } else {
        // Time left over from fixed stepping is dropped, so turning the fixed step on again starts
        // without a backlog.
        accumulatorNs_ = 0;
        step(std::min(elapsedSeconds > 0 ? elapsedSeconds : 0.0, G::maxElapsed));
    }
    draw();
}

void Game::step(double elapsed) {
    ++steps_;
    MainThread::runPending();
    // Checked after the pending main-thread work, so a switch requested there takes effect in this
    // same step.
    if (requested_) switchNow();
    G::elapsed = elapsed;
    updateInput();
    G::sound.update(elapsed);
    soundTray_->update(elapsed);
    G::timers.update(elapsed);
    G::tweens.update(elapsed);
    // Held for the call: the state stays alive even if it asks to be replaced.
    const std::shared_ptr<State> current = state_;
    current->tryUpdate(elapsed);
    G::cameras.update(elapsed);
}

void Game::draw() {
    if (!G::renderer) return;
    G::cameras.beginDraw();
    state_->draw();
    G::cameras.endDraw();
    soundTray_->draw();
    for (const Overlay& overlay : overlays_) overlay();
    if (backend_) backend_->present();
}

// Every step sees its own input: actions are evaluated anew in each step, so a press acts once
// even when one drawn frame runs two steps.
void Game::updateInput() {
    G::keys.update();
    G::mouse.update();
    G::gamepads.update();
    ActionDigital::nextTick();
}

void Game::resetInput() {
    G::keys.reset();
    G::mouse.reset();
    G::gamepads.reset();
    ActionDigital::nextTick();
}

// Cameras, input, sounds, timers and tweens of the old state go with it; the music survives.
void Game::switchNow() {
    G::cameras.reset();
    resetWorldBounds();
    resetInput();
    G::sound.destroySounds();
    G::timers.clear();
    // The next state object already exists at this point, so tweens started in its constructor are
    // dropped here; those started in create() stay.
    G::tweens.clear();
    if (state_) state_->destroy();
    Graphic::clearCache();
    SoundCache::clear();
    state_ = std::move(requested_);
    requested_ = nullptr;
    // The old screen is gone; the last frame drawn still holds its pictures.
    if (G::renderer) G::renderer->dropFrame();
    // The request is already cleared, so a switch asked for inside create() survives and waits for
    // the next step.
    state_->create();
}

void G::switchState(std::shared_ptr<State> next) {
    if (!game || !next) return;
    // The current state can refuse by returning false from switchTo; nothing is requested then.
    if (game->state() && !game->state()->switchTo(next)) return;
    game->requestSwitch(std::move(next));
}

void G::resetState() {
    if (!game || !game->state()) return;
    const StateFactory& rebuild = game->state()->rebuild;
    if (!rebuild) {
        FLX_TRACE("resetState: the current state cannot be rebuilt");
        return;
    }
    // Because this goes through switchState, the current state can refuse a reset too, and a
    // factory that returns null changes nothing.
    switchState(rebuild());
}

bool G::fullscreen() {
    return game && game->backend() && game->backend()->fullscreen();
}

void G::setFullscreen(bool on) {
    if (game && game->backend()) game->backend()->setFullscreen(on);
}

} // namespace flx
