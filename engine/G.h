#pragma once

// The engine's global services, reachable from anywhere as flx::G::... . Each subsystem declares its
// member here and defines it in its own source file.

#include <cstdint>
#include <memory>

#include "engine/graphics/Camera.h"
#include "engine/input/GamepadManager.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/core/Random.h"
#include "engine/system/Save.h"
#include "engine/audio/SoundFrontEnd.h"
#include "engine/core/Timer.h"
#include "engine/core/Tween.h"

namespace flx {

class Game;
class Renderer;
class State;

struct G {
    // Logical game size, fixed once the game is created.
    static int width;
    static int height;
    // Seconds covered by the current update (exactly 1/120 under the fixed step).
    static double elapsed;
    // Upper bound for elapsed in variable-step mode.
    static double maxElapsed;
    // While true, updates run in steps of 1/updateFramerate, zero or more per drawn frame.
    static bool fixedTimestep;
    static int updateFramerate;
    // The area overlap and collision queries consider; every state switch resets it to the game
    // area with a 10 px margin.
    static Rect worldBounds;

    static Game* game;
    static Renderer* renderer;

    static Camera* camera;          // the main camera (first of cameras.list after a reset)
    static CameraFrontEnd cameras;  // defined in Camera.cpp
    static SoundFrontEnd sound;     // defined in SoundFrontEnd.cpp
    static TimerManager timers;     // defined in Timer.cpp
    static TweenManager tweens;     // defined in Tween.cpp
    static Random random;           // defined in Random.cpp
    static Keyboard keys;           // defined in Keyboard.cpp
    static Mouse mouse;             // defined in Mouse.cpp
    static GamepadManager gamepads; // defined in GamepadManager.cpp
    // The state changes at the start of the next engine step, once the current state agrees (Game.cpp).
    static void switchState(std::shared_ptr<State> next);
    // Switches to a new instance of the current state's class (Game.cpp).
    static void resetState();
    // Full-screen window; the game keeps its logical size, letterboxed (Game.cpp).
    static bool fullscreen();
    static void setFullscreen(bool on);
    static Save save;            // defined in Save.cpp
};

} // namespace flx
