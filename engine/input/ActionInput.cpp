/*
 * Answers whether one bound key or gamepad button is in its trigger state, by asking the global
 * keyboard or gamepad state.
 */
#include "engine/input/ActionInput.h"

#include "engine/G.h"

namespace flx {

std::string ActionInput::deviceName(InputDevice device) {
    switch (device) {
    case InputDevice::Keyboard: return "KEYBOARD";
    case InputDevice::Gamepad: return "GAMEPAD";
    case InputDevice::Mouse: return "MOUSE";
    default: return "OTHER";
    }
}

bool ActionInput::check() const {
    if (destroyed_) return false;
    switch (device) {
    case InputDevice::Keyboard: return G::keys.check(inputID, trigger);
    case InputDevice::Gamepad: return checkGamepad();
    // Mouse and other devices never check true here.
    default: return false;
    }
}

bool ActionInput::checkGamepad() const {
    if (deviceID == ALL_GAMEPADS) {
        // Ids may have gaps, so the loop counts pads found, not ids: with pads 0 and 2 active, id
        // 1 is skipped and the search ends after id 2.
        for (int id = 0, found = 0; found < G::gamepads.numActiveGamepads(); ++id) {
            const auto pad = G::gamepads.getByID(id);
            if (!pad) continue;
            ++found;
            if (pad->check(inputID, trigger)) return true;
        }
        return false;
    }
    const auto pad = deviceID == FIRST_ACTIVE ? G::gamepads.getFirstActiveGamepad() : G::gamepads.getByID(deviceID);
    return pad && pad->check(inputID, trigger);
}

} // namespace flx
