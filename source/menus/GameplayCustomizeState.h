#pragma once

#include <memory>

#include "gameplay/Boyfriend.h"
#include "gameplay/Character.h"
#include "shell/MusicBeatState.h"
#include "engine/core/Group.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"

// The judgement layout screen: a stage with both singers and both rows of strike arrows as in play,
// and the "sick" rating picture, which the player drags with the mouse to where play should show
// it. A drop on the picture stores its place in the save record and writes the record at once.
// Back returns to the options.
class GameplayCustomizeState : public MusicBeatState {
public:
    GameplayCustomizeState();

    // Where the picture stands while no place has been chosen.
    double defaultX;
    double defaultY;

    std::shared_ptr<flx::Sprite> bg;
    std::shared_ptr<flx::Sprite> sick;
    std::shared_ptr<Boyfriend> bf;
    std::shared_ptr<Character> dad;
    // Gives the arrows their height; never drawn.
    std::shared_ptr<flx::Sprite> strumLine;
    std::shared_ptr<flx::TypedGroup<flx::Sprite>> strumLineNotes;
    std::shared_ptr<flx::TypedGroup<flx::Sprite>> playerStrums;
    // The picture's camera: the stage's camera zooms out, this one stays at about 1.
    std::shared_ptr<flx::Camera> camHUD;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;

    // The four strike arrows of one side: 0 the opponent's, 1 the player's.
    void generateStaticArrows(int player);

private:
    void dragPicture();
    void leave();
};
