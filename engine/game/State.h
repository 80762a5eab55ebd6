#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Group.h"

namespace flx {

class State;
class SubState;

using StateFactory = std::function<std::shared_ptr<State>()>;

// A screen of the game: a group the engine updates and draws while it is current. One sub-state at a
// time may be open over it; the state then updates only when persistentUpdate is set and draws only
// when persistentDraw is set. Opening and closing are requests, carried out in the same engine step
// right after the state's own update.
class State : public Group {
public:
    bool persistentUpdate = false;
    bool persistentDraw = true;
    // Whether a replaced or closed sub-state is destroyed.
    bool destroySubStates = true;
    uint32_t bgColor = 0xFF000000;  // ARGB

    // Called once by the engine when the state becomes current (or a sub-state is installed).
    virtual void create() {}
    // Asked before the engine switches away from this state; false keeps the request from being
    // recorded (the state switches later by itself, for example after an exit transition).
    virtual bool switchTo(const std::shared_ptr<State>& next);

    virtual void openSubState(std::shared_ptr<SubState> subState);
    virtual void closeSubState();
    std::shared_ptr<SubState> subState() const { return subState_; }

    // The engine's per-step entry: own update (unless held by a sub-state), pending sub-state change,
    // then the sub-state's tryUpdate.
    void tryUpdate(double elapsed);
    void draw() override;
    void destroy() override;

    // Builds a new instance of this state's class (for G::resetState); empty if unknown.
    StateFactory rebuild;

private:
    void resetSubState();

    std::shared_ptr<SubState> subState_;
    std::shared_ptr<SubState> requestedSubState_;
    bool requestSubStateReset_ = false;
};

// Makes a state that G::resetState can rebuild: a new T from the same arguments (copied).
template <class T, class... Args>
std::shared_ptr<T> makeState(Args... args) {
    static_assert(std::is_base_of_v<State, T>, "makeState builds states");
    auto state = std::make_shared<T>(args...);
    state->rebuild = [args...]() -> std::shared_ptr<State> { return makeState<T>(args...); };
    return state;
}

} // namespace flx
