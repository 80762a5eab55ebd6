#include "gameplay/PlayState.h"

#include "engine/G.h"
#include "engine/graphics/Camera.h"

PlayState::PlayState() = default;

PlayState::~PlayState() = default;

void PlayState::create() {
    setUpCameras();
    MusicBeatState::create();
}

void PlayState::setUpCameras() {
    camGame = std::make_shared<flx::Camera>();
    camHUD = std::make_shared<flx::Camera>();
    camHUD->bgColor = 0x00000000;
    flx::G::cameras.reset(camGame);
    flx::G::cameras.add(camHUD);
    flx::Camera::defaultCameras = {camGame.get()};
    persistentUpdate = true;
    persistentDraw = true;
}
