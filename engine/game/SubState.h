#pragma once

#include <cstdint>
#include <functional>

#include "engine/game/State.h"

namespace flx {

// A state opened over another one (pause, game over, transitions). It has no background colour by
// default.
class SubState : public State {
public:
    explicit SubState(uint32_t bgColor = 0x00000000) { this->bgColor = bgColor; }

    std::function<void()> openCallback;   // after every installation
    std::function<void()> closeCallback;  // when taken out again

    // Asks the parent to close this sub-state at once (its closeSubState runs now); the sub-state
    // is taken out at the parent's next update.
    void close();
    // The state this one is open over; nullptr once it has been taken out.
    State* parentState() const { return parent_; }

private:
    friend class State;
    State* parent_ = nullptr;
    bool created_ = false;
};

} // namespace flx
