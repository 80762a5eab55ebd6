#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/game/State.h"

// Runs a real engine game around a bare state so that key and button events go through the same
// per-step input updates and action ticks as in play. Gamepads it connects are
// disconnected again at the end.
class InputDriver {
public:
    static constexpr int stepsPerSecond = 120;

    // Called from inside every engine step, after the state's own update.
    std::function<void()> onStep;

    InputDriver()
        : game_(320, 240, [this] {
              auto state = std::make_shared<StepState>();
              state->driver = this;
              return state;
          }) {}

    ~InputDriver() {
        for (const int id : connected_) flx::G::gamepads.disconnect(id);
        flx::G::keys.reset();
    }

    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    int connectGamepad() {
        connected_.push_back(flx::G::gamepads.connect("test pad"));
        return connected_.back();
    }
    void disconnectGamepad(int id) { flx::G::gamepads.disconnect(id); }

    void press(int key) { flx::G::keys.onKeyDown(key); }
    void release(int key) { flx::G::keys.onKeyUp(key); }
    void pressButton(int pad, int button) { flx::G::gamepads.onButtonDown(pad, button); }

    // One drawn frame of the given number of fixed steps.
    void frame(int steps = 1) { game_.frame(static_cast<double>(steps) / stepsPerSecond); }

private:
    struct StepState : flx::State {
        InputDriver* driver = nullptr;
        void update(double elapsed) override {
            flx::State::update(elapsed);
            if (driver->onStep) driver->onStep();
        }
    };

    flx::Game game_;
    std::vector<int> connected_;
};
