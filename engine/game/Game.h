#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/game/State.h"

namespace flx {

class Backend;
class SoundTray;

// The game object: owns the current state and runs the frame loop. One drawn frame is zero or more
// fixed engine steps of 1/updateFramerate s (or one step of the measured time with the fixed step
// off), then one draw. Creating it resets the engine's globals, builds the first state and runs its
// create() before the constructor returns.
class Game {
public:
    Game(int width, int height, StateFactory initialState, int updateFramerate = 120, int drawFramerate = 120);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Runs one drawn frame covering this much real time.
    void frame(double elapsedSeconds);
    // One engine step: pending switch, input, sound, timers, tweens, state, cameras.
    void step(double elapsed);
    // Draws the current state and the overlays and presents the frame (skipped without a renderer).
    void draw();

    State* state() const { return state_.get(); }
    std::shared_ptr<State> currentState() const { return state_; }
    // Records the state to switch to at the start of the next step; a later request replaces it.
    void requestSwitch(std::shared_ptr<State> next) { requested_ = std::move(next); }
    bool switchPending() const { return requested_ != nullptr; }

    // Drawn frames per second the application loop aims for; game logic keeps its own step.
    int drawFramerate() const { return drawFramerate_; }
    void setDrawFramerate(int framesPerSecond);

    // Milliseconds of game time since creation (the sum of the frames' elapsed times).
    std::int64_t ticks() const { return ticksNs_ / 1000000; }
    std::uint64_t frameCount() const { return frames_; }
    std::uint64_t stepCount() const { return steps_; }

    // Drawn after the cameras, in the order added (the frame-rate counter).
    using Overlay = std::function<void()>;
    void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

    // The volume tray the volume keys bring down over the game.
    SoundTray& soundTray() { return *soundTray_; }

    // Where the drawn frame is presented and the window lives; may be null (no window).
    void setBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }

    // Every key and button released, and digital actions evaluate afresh.
    static void resetInput();

private:
    static void resetGlobals(int width, int height, int updateFramerate);
    static void resetWorldBounds();
    void updateInput();
    void switchNow();

    std::shared_ptr<State> state_;
    std::shared_ptr<State> requested_;
    int drawFramerate_;
    double stepSeconds_;  // exactly 1/updateFramerate
    std::int64_t stepNs_;
    std::int64_t accumulatorNs_ = 0;
    std::int64_t ticksNs_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t steps_ = 0;
    std::vector<Overlay> overlays_;
    std::unique_ptr<SoundTray> soundTray_;
    Backend* backend_ = nullptr;
};

} // namespace flx
