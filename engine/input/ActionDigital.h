#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ActionInput.h"

namespace flx {

// A named on/off action fed by any number of inputs. check() is evaluated at most once per input
// tick and the answer is kept for the rest of the tick: the tick advances with every engine step's
// input update (and when input is reset), so each step sees its own answer and the callback runs
// at most once a step.
class ActionDigital {
public:
    using Callback = std::function<void(ActionDigital&)>;

    explicit ActionDigital(std::string name = {}, Callback callback = {})
        : name(std::move(name)), callback(std::move(callback)) {}

    std::string name;
    Callback callback;  // called when an evaluation finds the action triggered
    // In binding order.
    std::vector<std::shared_ptr<ActionInput>> inputs;

    ActionDigital& addKey(int key, int trigger);
    ActionDigital& addGamepad(int button, int trigger, int gamepadID = ActionInput::ALL_GAMEPADS);
    // Adds the input unless this action already holds that same object.
    ActionDigital& add(std::shared_ptr<ActionInput> input);
    // Takes the input out; destroy makes the object inert for every other holder as well.
    void remove(const std::shared_ptr<ActionInput>& input, bool destroy = true);
    void removeAll(bool destroy = true);

    // True when at least one input is in its trigger state (as of this tick's first evaluation).
    bool check();
    void update() { check(); }

    // Starts a new input tick: the next check() of every action evaluates again.
    static void nextTick() { ++tick_; }

private:
    static std::uint64_t tick_;

    std::uint64_t checkedTick_ = UINT64_MAX;
    bool triggered_ = false;
};

} // namespace flx
