#include "shell/PlayerSettings.h"

#include <string>

#include "engine/G.h"
#include "engine/core/Trace.h"

std::shared_ptr<PlayerSettings> PlayerSettings::player1;
std::shared_ptr<PlayerSettings> PlayerSettings::player2;
int PlayerSettings::numPlayers = 0;
int PlayerSettings::numAvatars = 0;
flx::Signal<std::shared_ptr<PlayerSettings>> PlayerSettings::onAvatarAdd;
flx::Signal<std::shared_ptr<PlayerSettings>> PlayerSettings::onAvatarRemove;

PlayerSettings::PlayerSettings(int id, KeyboardScheme scheme)
    : id(id), controls(std::make_shared<Controls>("player" + std::to_string(id), scheme)) {}

void PlayerSettings::setKeyboardScheme(KeyboardScheme scheme) { controls->setKeyboardScheme(scheme); }

void PlayerSettings::init() {
    if (!player1) {
        player1 = std::make_shared<PlayerSettings>(0, KeyboardScheme::Solo());
        ++numPlayers;
    }
    const int activeGamepads = flx::G::gamepads.numActiveGamepads();
    if (activeGamepads > 0) bindDefaultGamepad(*player1);
    if (activeGamepads > 1) {
        if (!player2) {
            player2 = std::make_shared<PlayerSettings>(1, KeyboardScheme::None());
            ++numPlayers;
        }
        bindDefaultGamepad(*player2);
    }
}

void PlayerSettings::bindDefaultGamepad(PlayerSettings& player) {
    // A controller reconnected under another id must not end the game at the title.
    if (!flx::G::gamepads.getByID(player.id)) {
        FLX_TRACE("Unexpected null gamepad. id:" + std::to_string(player.id));
        return;
    }
    player.controls->addDefaultGamepad(player.id);
}

void PlayerSettings::reset() {
    player1 = nullptr;
    player2 = nullptr;
    numPlayers = 0;
}
