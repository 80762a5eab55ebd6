#include "shell/Main.h"

#include <cmath>

#include "engine/game/FpsCounter.h"
#include "engine/G.h"
#include "engine/system/Json.h"
#include "engine/system/Save.h"

namespace {
std::unique_ptr<Main> root;
} // namespace

Main::Fit Main::fitToStage(int stageWidth, int stageHeight, int gameWidth, int gameHeight) {
    double ratioX = static_cast<double>(stageWidth) / gameWidth;
    double ratioY = static_cast<double>(stageHeight) / gameHeight;
    double zoom = std::min(ratioX, ratioY);
    return {zoom, static_cast<int>(std::ceil(stageWidth / zoom)), static_cast<int>(std::ceil(stageHeight / zoom))};
}

Main& Main::main(int stageWidth, int stageHeight, flx::StateFactory initialState, const GameMaker& makeGame) {
    root.reset(new Main());
    root->setupGame(stageWidth, stageHeight, std::move(initialState), makeGame);
    return *root;
}

Main* Main::instance() { return root.get(); }

void Main::shutdown() { root.reset(); }

Main::~Main() = default;

void Main::setupGame(int stageWidth, int stageHeight, flx::StateFactory initialState, const GameMaker& makeGame) {
    if (zoom == -1 && stageWidth > 0 && stageHeight > 0) {
        Fit fit = fitToStage(stageWidth, stageHeight, gameWidth, gameHeight);
        zoom = fit.zoom;
        gameWidth = fit.gameWidth;
        gameHeight = fit.gameHeight;
    }
    // The engine's own default slot, bound before the game's record exists; the sound set-up reads
    // the volume from it.
    flx::G::save.bind("flixel");
    flx::G::sound.loadSettings(flx::G::save);
    // Creating the game object builds the first state and runs its create() at once.
    game = &makeGame(gameWidth, gameHeight, std::move(initialState), framerate, framerate);
    fpsCounter = std::make_shared<flx::FpsCounter>(10, 3, 0xFFFFFFFF);
    game->addOverlay([counter = fpsCounter] { counter->draw(); });
    toggleFPS(flx::Json::getBool(flx::G::save.data(), "fps"));
}

double Main::getFPS() {
    Main* main = instance();
    return main && main->fpsCounter ? main->fpsCounter->currentFPS() : 0;
}

double Main::getFPSCap() { return flx::G::game ? flx::G::game->drawFramerate() : 0; }

void Main::setFPSCap(double cap) {
    // A cap of zero or less (an unbound or damaged save) would mean an endless frame; keep the rate.
    if (!(cap > 0) || !flx::G::game) return;
    flx::G::game->setDrawFramerate(static_cast<int>(std::lround(std::min(cap, 1000.0))));
}

void Main::changeFPSColor(std::uint32_t argb) {
    if (Main* main = instance(); main && main->fpsCounter) main->fpsCounter->setColor(argb);
}

void Main::toggleFPS(bool enabled) {
    if (Main* main = instance(); main && main->fpsCounter) main->fpsCounter->visible = enabled;
}
