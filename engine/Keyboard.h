#pragma once

#include <array>
#include <initializer_list>

#include "engine/InputState.h"
#include "engine/KeyCode.h"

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

    // Device events; codes outside 0..KeyCode::MAX are ignored.
    void onKeyDown(int key);
    void onKeyUp(int key);

    void update();
    // Every key released, with no "just" state left.
    void reset();

private:
    bool checkAny(std::initializer_list<int> keys, int trigger) const;
    const InputState* find(int key) const;

    std::array<InputState, KeyCode::MAX> keys_{};
};

} // namespace flx
