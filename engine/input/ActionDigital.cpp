/*
 * Combines several inputs into one on/off answer, cached against a tick counter that all actions
 * share. Advancing the counter makes each cached answer stale without visiting the actions.
 */
#include "engine/input/ActionDigital.h"

#include <algorithm>

#include "engine/input/InputState.h"

namespace flx {

std::uint64_t ActionDigital::tick_ = 0;

ActionDigital& ActionDigital::addKey(int key, int trigger) {
    return add(std::make_shared<ActionInput>(InputDevice::Keyboard, key, trigger));
}

ActionDigital& ActionDigital::addGamepad(int button, int trigger, int gamepadID) {
    return add(std::make_shared<ActionInput>(InputDevice::Gamepad, button, trigger, gamepadID));
}

// Duplicates are judged by object identity, so two separate inputs for the same key are both kept.
ActionDigital& ActionDigital::add(std::shared_ptr<ActionInput> input) {
    if (input && std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(std::move(input));
    return *this;
}

void ActionDigital::remove(const std::shared_ptr<ActionInput>& input, bool destroy) {
    const auto it = std::find(inputs.begin(), inputs.end(), input);
    if (it == inputs.end()) return;
    if (destroy) (*it)->destroy();
    inputs.erase(it);
}

void ActionDigital::removeAll(bool destroy) {
    if (destroy) {
        for (const auto& input : inputs) input->destroy();
    }
    inputs.clear();
}

bool ActionDigital::check() {
    if (checkedTick_ == tick_) return triggered_;
    // Stamped before evaluating, so a callback that calls check() gets the stored answer instead
    // of recursing. Inputs added later in the tick count from the next one.
    checkedTick_ = tick_;
    triggered_ = std::any_of(inputs.begin(), inputs.end(), [](const auto& input) { return input->check(); });
    if (triggered_ && callback) callback(*this);
    return triggered_;
}

} // namespace flx
