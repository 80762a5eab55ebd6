#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Gamepad.h"

namespace flx {

// The connected game controllers (G::gamepads). A new controller takes the lowest free id, so ids
// follow connection order and a reconnected controller may take a freed id.
class GamepadManager {
public:
    // Returns the new gamepad's id.
    int connect(std::string name = {});
    void disconnect(int id);

    // Connected gamepads.
    int numActiveGamepads() const;
    // The gamepad with that id, or nullptr.
    std::shared_ptr<Gamepad> getByID(int id) const;
    // The connected gamepad with the lowest id, or nullptr.
    std::shared_ptr<Gamepad> getFirstActiveGamepad() const;
    // The gamepad that last had a button pressed or a stick deflected (else the first connected).
    std::shared_ptr<Gamepad> lastActive() const { return lastActive_.lock(); }

    // Device events by gamepad id; unknown ids are ignored.
    void onButtonDown(int id, int button);
    void onButtonUp(int id, int button);
    void onAxis(int id, GamepadAxis axis, double value);

    void update();
    void reset();

private:
    void markActive(const std::shared_ptr<Gamepad>& pad) { lastActive_ = pad; }

    std::vector<std::shared_ptr<Gamepad>> slots_;  // index = id; nullptr = free
    std::weak_ptr<Gamepad> lastActive_;
};

} // namespace flx
