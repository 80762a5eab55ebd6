/*
 * Shows one still picture, stretched to 1280 by 720, until Accept or Back sets the static flag and
 * requests the main menu.
 */
#include "gameplay/Week1FinishedState.h"

#include "engine/G.h"
#include "engine/graphics/Sprite.h"
#include "menus/MainMenuState.h"
#include "shell/Paths.h"

void Week1FinishedState::create() {
    MusicBeatState::create();
    auto picture = std::make_shared<flx::Sprite>(0, 0, Paths::image("week1done"));
    picture->setGraphicSize(1280, 720);
    // Brings the hit box to the new size first, because the centring below works from it.
    picture->updateHitbox();
    picture->screenCenter();
    picture->antialiasing = true;
    add(picture);
}

void Week1FinishedState::update(double elapsed) {
    const Controls& input = controls();
    if (input.ACCEPT()) leave();
    if (input.BACK()) leave();
    MusicBeatState::update(elapsed);
}

void Week1FinishedState::leave() {
    leftState = true;
    flx::G::switchState(flx::makeState<MainMenuState>());
}
