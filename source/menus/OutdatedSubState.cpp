/*
 * Shows a version notice on a black screen, then opens the configured release page on Accept and
 * switches to the main menu on Back. The text is built once in create(), so needVer must be set
 * before that. leftState is static and stays true after Back, even once this screen is gone.
 */
#include "menus/OutdatedSubState.h"

#include <memory>

#include "menus/MainMenuState.h"
#include "menus/MenuLayout.h"
#include "menus/OutdatedState.h"
#include "engine/G.h"
#include "engine/graphics/Sprite.h"

bool OutdatedSubState::leftState = false;
std::string OutdatedSubState::needVer = "IDFK LOL";

std::string OutdatedSubState::noticeText() {
    return "Orvel Engine is Outdated!\n" + MainMenuState::gameVer +
           " is your current version\nwhile the most recent version is " + needVer +
           "!\nPress Space to go to the github or ESCAPE to ignore this!!";
}

void OutdatedSubState::create() {
    MusicBeatState::create();

    auto bg = std::make_shared<flx::Sprite>();
    bg->makeGraphic(flx::G::width, flx::G::height, 0xFF000000);
    add(bg);

    add(MenuLayout::centredText(noticeText()));
}

void OutdatedSubState::update(double elapsed) {
    if (controls().ACCEPT()) {
        OutdatedState::openConfiguredPage("releasePageUrl");
    }
    if (controls().BACK()) {
        leftState = true;
        flx::G::switchState(flx::makeState<MainMenuState>());
    }
    MusicBeatState::update(elapsed);
}
