#pragma once

#include <SDL.h>

#include <chrono>
#include <map>

#include "engine/backend/Backend.h"

namespace flx {

// A real window with SDL: keyboard, mouse, game controllers, a steady clock. The game's logical size
// is letterboxed into the window; mouse positions are mapped back into game pixels. While the window
// has lost the focus the backend reports paused (the loop then neither updates nor draws).
class SdlBackend : public Backend {
public:
    explicit SdlBackend(const WindowConfig& config);
    ~SdlBackend() override;

    const char* name() const override { return "sdl"; }
    bool pollEvents() override;
    double now() const override;
    void waitUntil(double time) override;
    void waitForEvents(double timeoutSeconds) override;
    Size windowSize() const override;
    bool fullscreen() const override;
    void setFullscreen(bool on) override;
    bool paused() const override { return !focused_; }
    void requestQuit() override { quit_ = true; }
    std::string clipboardText() const override;
    void createRenderer(int logicalWidth, int logicalHeight) override;

    SDL_Window* window() const { return window_; }

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID instance);
    void moveMouse(int windowX, int windowY);

    SDL_Window* window_ = nullptr;
    int logicalWidth_;
    int logicalHeight_;
    bool vsync_;
    bool focused_ = true;
    bool quit_ = false;
    bool cursorShown_ = true;
    std::chrono::steady_clock::time_point start_;
    struct Controller {
        SDL_GameController* handle;
        int id;  // engine gamepad id
    };
    std::map<SDL_JoystickID, Controller> controllers_;
};

} // namespace flx
