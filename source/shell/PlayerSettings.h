#pragma once

#include <memory>

#include "shell/Controls.h"
#include "shell/KeyboardScheme.h"
#include "engine/core/Signal.h"

// A player's control set and the game-wide player registry. The first player always exists once
// init() has run; a second one only when two gamepads are active.
class PlayerSettings {
public:
    // The player's number (0 for the first), also the gamepad id init() binds for it.
    const int id;
    // Named "player" + id; the scheme's keys are bound at once.
    const std::shared_ptr<Controls> controls;

    PlayerSettings(int id, KeyboardScheme scheme);

    // Replaces the keyboard bindings with the scheme's keys.
    void setKeyboardScheme(KeyboardScheme scheme);

    static std::shared_ptr<PlayerSettings> player1;
    static std::shared_ptr<PlayerSettings> player2;
    static int numPlayers;
    static int numAvatars;
    static flx::Signal<std::shared_ptr<PlayerSettings>> onAvatarAdd;
    static flx::Signal<std::shared_ptr<PlayerSettings>> onAvatarRemove;

    // Creates the players still missing and binds the default buttons of gamepad 0 (and 1 with two
    // active gamepads), again on every call. A gamepad the engine counts but cannot return under
    // the expected id is traced and skipped.
    static void init();
    static void reset();

private:
    static void bindDefaultGamepad(PlayerSettings& player);
};
