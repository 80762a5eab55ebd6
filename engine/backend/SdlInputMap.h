#pragma once

#include <SDL.h>

#include "engine/input/Gamepad.h"

namespace flx {

// Translation of SDL's device codes into the engine's.
struct SdlInputMap {
    // The engine key code of an SDL key (by the character it types); KeyCode::NONE if unmapped.
    static int keyCode(SDL_Keycode key);
    // The engine button id of a game-controller button; -1 if unmapped.
    static int gamepadButton(Uint8 sdlButton);
    // GamepadAxis::Count if unmapped.
    static GamepadAxis gamepadAxis(Uint8 sdlAxis);
    // An SDL axis value as -1..1 (triggers 0..1).
    static double axisValue(Sint16 value);
};

} // namespace flx
