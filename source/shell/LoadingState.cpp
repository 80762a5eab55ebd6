#include "shell/LoadingState.h"

#include "shell/Paths.h"
#include "engine/G.h"
#include "engine/audio/Sound.h"

std::shared_ptr<flx::State> LoadingState::getNextState(std::shared_ptr<flx::State> target, bool stopMusic) {
    if (stopMusic && flx::G::sound.music) flx::G::sound.music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<flx::State> target, bool stopMusic) {
    flx::G::switchState(getNextState(std::move(target), stopMusic));
}

std::string LoadingState::getSongPath(const std::string& song) { return Paths::inst(song); }

std::string LoadingState::getVocalPath(const std::string& song) { return Paths::voices(song); }
