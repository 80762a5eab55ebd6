#pragma once

#include <array>
#include <bitset>
#include <initializer_list>
#include <string>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace flx {

// The keyboard by key code (G::keys). The backend reports key events; update() runs once per engine
// step before the state updates.
class Keyboard {
public:
    bool enabled = true;  // false: every query answers false

    bool pressed(int key) const { return check(key, InputState::PRESSED); }
    bool justPressed(int key) const { return check(key, InputState::JUST_PRESSED); }
    bool justReleased(int key) const { return check(key, InputState::JUST_RELEASED); }
    // Whether the key is in the given trigger state; KeyCode::ANY asks whether any key is.
    bool check(int key, int trigger) const;

    bool anyPressed(std::initializer_list<int> keys) const { return checkAny(keys, InputState::PRESSED); }
    bool anyJustPressed(std::initializer_list<int> keys) const {
        return checkAny(keys, InputState::JUST_PRESSED);
    }
    bool anyJustReleased(std::initializer_list<int> keys) const {
        return checkAny(keys, InputState::JUST_RELEASED);
    }
    bool anyJustPressed() const { return check(KeyCode::ANY, InputState::JUST_PRESSED); }

    // Text typed (UTF-8, after the keyboard layout and composition) before this step; visible for
    // this step only. For text fields; keys are read by code.
    const std::string& typedText() const { return typed_; }
    // Whether the system's key repeat fired for a held key before this step (text fields repeat
    // their editing keys with it); visible for this step only.
    bool repeated(int key) const;
    // Just pressed or repeated: the keys a text field acts on.
    bool justPressedOrRepeated(int key) const { return justPressed(key) || repeated(key); }

    // Device events; codes outside 0..KeyCode::MAX are ignored.
    void onKeyDown(int key);
    void onKeyUp(int key);
    void onKeyRepeat(int key);
    void onTextInput(const std::string& utf8) { pendingText_ += utf8; }

    void update();
    // Every key released, with no "just" state left.
    void reset();

private:
    bool checkAny(std::initializer_list<int> keys, int trigger) const;
    const InputState* find(int key) const;

    std::array<InputState, KeyCode::MAX> keys_{};
    std::bitset<KeyCode::MAX> repeated_;
    std::bitset<KeyCode::MAX> pendingRepeats_;
    std::string typed_;
    std::string pendingText_;
};

} // namespace flx
