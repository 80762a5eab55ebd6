#pragma once

#include <string>

namespace flx {

enum class InputDevice { Keyboard, Gamepad, Mouse, Other };

// One binding of a digital action: a key or gamepad button (inputID) and the trigger state that
// makes it count (InputState::PRESSED, JUST_PRESSED, JUST_RELEASED, RELEASED).
class ActionInput {
public:
    // Gamepad ids with a special meaning.
    static constexpr int ALL_GAMEPADS = -1;   // any connected gamepad
    static constexpr int FIRST_ACTIVE = -2;   // the connected gamepad with the lowest id

    ActionInput(InputDevice device, int inputID, int trigger, int deviceID = ALL_GAMEPADS)
        : device(device), inputID(inputID), trigger(trigger), deviceID(deviceID) {}

    static std::string deviceName(InputDevice device);

    const InputDevice device;
    const int inputID;
    const int trigger;
    const int deviceID;  // gamepad id for gamepad inputs

    // Whether the key or button is in the trigger state now.
    bool check() const;

    // A destroyed input no longer checks true.
    void destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }

private:
    bool checkGamepad() const;

    bool destroyed_ = false;
};

} // namespace flx
