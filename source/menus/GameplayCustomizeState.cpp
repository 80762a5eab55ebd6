/*
 * Builds a stage on which the rating picture can be dragged, and keeps its chosen place in the
 * save record under changedHitX, changedHitY and changedHit. The constructor makes the sprites,
 * create() arranges them over two cameras and places the picture from the record, and update()
 * then runs the zooms, the drag and the Back key. beatHit() pushes both camera zooms up and
 * update() eases them down again, so the two share that state.
 */
#include "menus/GameplayCustomizeState.h"

#include <array>
#include <string>

#include "gameplay/Conductor.h"
#include "gameplay/Note.h"
#include "menus/OptionsMenu.h"
#include "shell/Discord.h"
#include "shell/Paths.h"
#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Ease.h"
#include "engine/core/Numbers.h"
#include "engine/core/Trace.h"
#include "engine/core/Tween.h"
#include "engine/system/Json.h"

namespace {

nlohmann::json& saved() { return flx::G::save.data(); }

// Eases a zoom back toward its rest value.
double settle(double zoom, double rest) { return rest + (zoom - rest) * 0.95; }

} // namespace

// The default place scales with the screen: 1280 by 720 would give (569, 310).
GameplayCustomizeState::GameplayCustomizeState()
    : defaultX(flx::G::width * 0.55 - 135), defaultY(flx::G::height * 0.5 - 50) {
    bf = std::make_shared<Boyfriend>(770, 450, "bf");
    sick = std::make_shared<flx::Sprite>(0, 0, Paths::image("sick", "shared"));
    bg = std::make_shared<flx::Sprite>(-1100, -750, Paths::image("tutorialbg", "shared"));
}

void GameplayCustomizeState::create() {
    DiscordClient::changePresence("Customizing Gameplay", std::nullopt);
    Conductor::changeBPM(102);
    MusicBeatState::create();

    camHUD = std::make_shared<flx::Camera>();
    // Clears the alpha byte and keeps the colour, so the stage shows through behind this camera's
    // picture.
    camHUD->bgColor &= 0x00FFFFFF;
    flx::G::cameras.add(camHUD);

    bg->scrollFactor = {1, 1};
    add(bg);

    auto camFollow = std::make_shared<flx::Object>(0, 0, 1, 1);
    dad = std::make_shared<Character>(100, 350, flx::Json::getBool(saved(), "altzev") ? "altzev" : "zev");
    // Swings y between the start height and 200 above it, 4 seconds each way, without end.
    flx::Tween::tween(dad, {{&dad->y, dad->y - 200}}, 4,
                      {.type = flx::TweenType::PingPong, .ease = flx::Ease::quadInOut});
    // Only x comes from the moving character; the fixed y keeps the view from bobbing with the
    // tween.
    camFollow->setPosition(dad->getGraphicMidpoint().x + 400, 700);

    add(bf);
    add(dad);
    add(sick);
    add(camFollow);

    flx::G::camera->follow(camFollow, flx::FollowStyle::LOCKON, 0.01);
    flx::G::camera->zoom = 0.4;
    // Jumps to the target at once, since a follow lerp of 0.01 would take long to get there.
    flx::G::camera->focusOn({camFollow->x, camFollow->y});

    strumLine = std::make_shared<flx::Sprite>(0, 25);
    strumLine->makeGraphic(flx::G::width, 10);
    strumLine->scrollFactor = {0, 0};
    if (flx::Json::getBool(saved(), "downscroll")) strumLine->y = flx::G::height - 165;

    strumLineNotes = std::make_shared<flx::TypedGroup<flx::Sprite>>();
    add(strumLineNotes);
    // Not added to the state itself: the player's arrows are updated and drawn through
    // strumLineNotes, which holds both sides.
    playerStrums = std::make_shared<flx::TypedGroup<flx::Sprite>>();

    sick->cameras = {camHUD.get()};
    strumLine->cameras = {camHUD.get()};
    playerStrums->cameras = {camHUD.get()};

    // Must come after strumLine has its final y, which the arrows take as their height.
    generateStaticArrows(0);
    generateStaticArrows(1);

    // The defaults go into the record so that the reads below have one source. changedHit stays
    // unset, so this repeats on each visit until a drop.
    if (!flx::Json::getBool(saved(), "changedHit")) {
        saved()["changedHitX"] = defaultX;
        saved()["changedHitY"] = defaultY;
    }
    sick->x = flx::Json::getNumber(saved(), "changedHitX");
    sick->y = flx::Json::getNumber(saved(), "changedHitY");
    sick->updateHitbox();

    flx::G::mouse.visible = true;
}

void GameplayCustomizeState::generateStaticArrows(int player) {
    for (int i = 0; i < 4; ++i) {
        auto arrow = Note::makeStrumArrow(i, strumLine->y);
        arrow->ID = i;
        if (player == 1) playerStrums->add(arrow);

        arrow->animation.play("static");
        arrow->x += 50;
        // Side 0 gets no shift and side 1 half the screen, 640 on a width of 1280.
        arrow->x += flx::G::width / 2.0 * player;
        strumLineNotes->add(arrow);
    }
}

void GameplayCustomizeState::update(double elapsed) {
    if (flx::G::sound.music) Conductor::songPosition = flx::G::sound.music->time();

    MusicBeatState::update(elapsed);

    // Each update keeps 95% of the gap: the opening 0.4 becomes 0.425, then climbs toward 0.9.
    flx::G::camera->zoom = settle(flx::G::camera->zoom, 0.9);
    camHUD->zoom = settle(camHUD->zoom, 1);

    dragPicture();

    // Read after the drag, so a drop in the same frame as Back is still stored.
    if (controls().BACK()) leave();
}

// The pointer is read on the picture's own camera, so the picture stays under it whatever the
// stage's camera shows.
void GameplayCustomizeState::dragPicture() {
    // Moving and storing both need the pointer over the picture; a release elsewhere writes
    // nothing.
    if (!flx::G::mouse.overlaps(*sick, camHUD.get())) return;
    if (flx::G::mouse.pressed()) {
        const flx::Point pointer = flx::G::mouse.getWorldPosition(camHUD.get());
        sick->x = pointer.x - sick->width / 2;
        sick->y = pointer.y - sick->height / 2;
    }
    if (flx::G::mouse.justReleased()) {
        saved()["changedHitX"] = sick->x;
        saved()["changedHitY"] = sick->y;
        saved()["changedHit"] = true;
        // Written now, so the new place survives whatever comes before the next write.
        flx::G::save.flush();
    }
}

void GameplayCustomizeState::leave() {
    flx::G::mouse.visible = false;
    flx::G::sound.play(Paths::sound("cancelMenu"));
    flx::G::switchState(flx::makeState<OptionsMenu>());
}

void GameplayCustomizeState::beatHit() {
    MusicBeatState::beatHit();
    bf->playAnim("idle");
    dad->dance();
    flx::G::camera->zoom += 0.015;
    camHUD->zoom += 0.01;
    FLX_TRACE("beat");
}
