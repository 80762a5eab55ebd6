#pragma once

#include <memory>

#include "engine/game/Game.h"
#include "engine/backend/Backend.h"

namespace flx {

// The application: picks the backend, opens the window, owns the game and runs the real frame loop
// at the game's draw-rate cap until the window is closed.
//
//     return FatalError::guard([] {
//         App app({"Title", 1280, 720});
//         app.start(1280, 720, [] { return std::make_shared<FirstState>(); });
//         return app.run();
//     });
class App {
public:
    explicit App(const WindowConfig& config);
    ~App();

    Backend& backend() const { return *backend_; }
    // Creates the renderer for this logical size and the game (whose first state is created now).
    Game& start(int gameWidth, int gameHeight, StateFactory initialState, int updateFramerate = 120,
                int drawFramerate = 120);
    Game* game() const { return game_.get(); }

    // Runs frames until the user quits, then dispatches the exit event; returns the exit code (0).
    int run();

private:
    void runFrame(double& lastFrameTime);

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Game> game_;
    bool paused_ = false;
    bool firstFrameShown_ = false;
};

} // namespace flx
