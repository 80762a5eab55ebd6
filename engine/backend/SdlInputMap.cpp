/*
 * Looks up engine codes for SDL's keys, controller buttons and axes, and scales axis readings. The
 * functions are stateless and work from constant tables, contiguous ranges or a switch. An unknown
 * code gives a marker value instead of an error; SdlBackend drops buttons and axes marked this
 * way, but passes KeyCode::NONE on to the key manager.
 */
#include "engine/backend/SdlInputMap.h"

#include <algorithm>
#include <utility>

#include "engine/input/KeyCode.h"

namespace flx {

namespace {

// Holds the keys that the ranges in keyCode do not cover. Several SDL keys may share one engine
// code: left and right Shift, Control and Alt are not told apart, nor are the main and numpad
// Enter keys. The digits of the numpad keep codes of their own.
constexpr std::pair<SDL_Keycode, int> keyTable[] = {
    {SDLK_BACKSPACE, KeyCode::BACKSPACE}, {SDLK_TAB, KeyCode::TAB}, {SDLK_RETURN, KeyCode::ENTER},
    {SDLK_KP_ENTER, KeyCode::ENTER}, {SDLK_RETURN2, KeyCode::ENTER},
    {SDLK_LSHIFT, KeyCode::SHIFT}, {SDLK_RSHIFT, KeyCode::SHIFT},
    {SDLK_LCTRL, KeyCode::CONTROL}, {SDLK_RCTRL, KeyCode::CONTROL},
    {SDLK_LALT, KeyCode::ALT}, {SDLK_RALT, KeyCode::ALT}, {SDLK_CAPSLOCK, KeyCode::CAPSLOCK},
    {SDLK_ESCAPE, KeyCode::ESCAPE}, {SDLK_SPACE, KeyCode::SPACE}, {SDLK_PAGEUP, KeyCode::PAGEUP},
    {SDLK_PAGEDOWN, KeyCode::PAGEDOWN}, {SDLK_END, KeyCode::END}, {SDLK_HOME, KeyCode::HOME},
    {SDLK_LEFT, KeyCode::LEFT}, {SDLK_UP, KeyCode::UP}, {SDLK_RIGHT, KeyCode::RIGHT},
    {SDLK_DOWN, KeyCode::DOWN}, {SDLK_INSERT, KeyCode::INSERT}, {SDLK_DELETE, KeyCode::DELETE},
    {SDLK_KP_0, KeyCode::NUMPADZERO}, {SDLK_KP_1, KeyCode::NUMPADONE}, {SDLK_KP_2, KeyCode::NUMPADTWO},
    {SDLK_KP_3, KeyCode::NUMPADTHREE}, {SDLK_KP_4, KeyCode::NUMPADFOUR}, {SDLK_KP_5, KeyCode::NUMPADFIVE},
    {SDLK_KP_6, KeyCode::NUMPADSIX}, {SDLK_KP_7, KeyCode::NUMPADSEVEN}, {SDLK_KP_8, KeyCode::NUMPADEIGHT},
    {SDLK_KP_9, KeyCode::NUMPADNINE}, {SDLK_KP_MULTIPLY, KeyCode::NUMPADMULTIPLY},
    {SDLK_KP_PLUS, KeyCode::NUMPADPLUS}, {SDLK_KP_MINUS, KeyCode::NUMPADMINUS},
    {SDLK_KP_PERIOD, KeyCode::NUMPADPERIOD}, {SDLK_KP_DIVIDE, KeyCode::NUMPADSLASH},
    {SDLK_SEMICOLON, KeyCode::SEMICOLON}, {SDLK_EQUALS, KeyCode::PLUS}, {SDLK_PLUS, KeyCode::PLUS},
    {SDLK_COMMA, KeyCode::COMMA}, {SDLK_MINUS, KeyCode::MINUS}, {SDLK_PERIOD, KeyCode::PERIOD},
    {SDLK_SLASH, KeyCode::SLASH}, {SDLK_BACKQUOTE, KeyCode::GRAVEACCENT},
    {SDLK_LEFTBRACKET, KeyCode::LBRACKET}, {SDLK_BACKSLASH, KeyCode::BACKSLASH},
    {SDLK_RIGHTBRACKET, KeyCode::RBRACKET}, {SDLK_QUOTE, KeyCode::QUOTE},
    {SDLK_PRINTSCREEN, KeyCode::PRINTSCREEN},
};

// A controller button without a row here comes out of gamepadButton as -1, so supporting another
// one takes only a new pair.
constexpr std::pair<Uint8, int> buttonTable[] = {
    {SDL_CONTROLLER_BUTTON_A, Gamepad::A},
    {SDL_CONTROLLER_BUTTON_B, Gamepad::B},
    {SDL_CONTROLLER_BUTTON_X, Gamepad::X},
    {SDL_CONTROLLER_BUTTON_Y, Gamepad::Y},
    {SDL_CONTROLLER_BUTTON_BACK, Gamepad::BACK},
    {SDL_CONTROLLER_BUTTON_GUIDE, Gamepad::GUIDE},
    {SDL_CONTROLLER_BUTTON_START, Gamepad::START},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, Gamepad::LEFT_STICK_CLICK},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, Gamepad::RIGHT_STICK_CLICK},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Gamepad::LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Gamepad::RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Gamepad::DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Gamepad::DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Gamepad::DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Gamepad::DPAD_RIGHT},
};

} // namespace

int SdlInputMap::keyCode(SDL_Keycode key) {
    // Ranges are translated by offset: SDLK_3 lies 3 after SDLK_0 and becomes KeyCode::ZERO + 3.
    // This holds only while the engine's letters, digits and function keys are numbered
    // consecutively in SDL's order. Keys past F12 fall through to the table and end as NONE.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode::A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode::ZERO + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCode::F1 + (key - SDLK_F1);
    for (const auto& [sdl, code] : keyTable) {
        if (sdl == key) return code;
    }
    return KeyCode::NONE;
}

int SdlInputMap::gamepadButton(Uint8 sdlButton) {
    for (const auto& [sdl, id] : buttonTable) {
        if (sdl == sdlButton) return id;
    }
    return -1;
}

GamepadAxis SdlInputMap::gamepadAxis(Uint8 sdlAxis) {
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    // Count is not an axis but the marker for "unmapped", so callers must test for it before using
    // the result.
    default: return GamepadAxis::Count;
    }
}

// Sint16 reaches one step further down than up: -32768 / 32767.0 is slightly below -1, and the
// clamp brings it back to exactly -1. 32767 gives exactly 1.
double SdlInputMap::axisValue(Sint16 value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

} // namespace flx
