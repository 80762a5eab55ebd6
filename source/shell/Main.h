#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/game/Game.h"

namespace flx {
class FpsCounter;
}

// The game's root: fits the logical size to the window, creates the game object with the first
// state, and owns the frame-rate counter drawn over it. Its statics are the frame-rate operations
// the screens call; they act on the running game, so they also work where no root exists (tests).
class Main {
public:
    struct Fit {
        double zoom;
        int gameWidth;
        int gameHeight;
    };

    // zoom = the smaller of stage/game on each axis; the game then covers the whole stage.
    static Fit fitToStage(int stageWidth, int stageHeight, int gameWidth = 1280, int gameHeight = 720);

    // Makes the game object for a logical size (the application's, or a test's own).
    using GameMaker = std::function<flx::Game&(int gameWidth, int gameHeight, flx::StateFactory initialState,
                                               int updateFramerate, int drawFramerate)>;

    // Creates the one root for a stage of the given size and sets up the game.
    static Main& main(int stageWidth, int stageHeight, flx::StateFactory initialState, const GameMaker& makeGame);
    // The root created by main(), or null.
    static Main* instance();
    // Forgets the root (the game object goes with it).
    static void shutdown();

    int gameWidth = 1280;
    int gameHeight = 720;
    double zoom = -1;
    int framerate = 120;
    bool skipSplash = true;
    bool startFullscreen = false;
    flx::Game* game = nullptr;  // owned by whoever made it
    std::shared_ptr<flx::FpsCounter> fpsCounter;

    // Measured frames per second of the counter (a whole number).
    static double getFPS();
    // The drawn-frame cap.
    static double getFPSCap();
    // Sets the cap; a cap of 0 or below is ignored.
    static void setFPSCap(double cap);
    static void changeFPSColor(std::uint32_t argb);
    static void toggleFPS(bool enabled);

    ~Main();

private:
    Main() = default;
    void setupGame(int stageWidth, int stageHeight, flx::StateFactory initialState, const GameMaker& makeGame);
};
