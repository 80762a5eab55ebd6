#pragma once

#include <memory>
#include <optional>
#include <string>

namespace flx {

class Renderer;

// What the window should look like when the application starts.
struct WindowConfig {
    std::string title;
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool borderless = false;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    bool alwaysOnTop = false;
    bool allowHighDPI = false;
    // Position of the window's top-left corner on the desktop; unset: centred.
    std::optional<int> x{};
    std::optional<int> y{};
    // Present frames in step with the display's refresh.
    bool vsync = false;
};

// The platform under the engine: window (or none), device events, clock, presenting frames.
// Game code never sees which backend runs. FLX_BACKEND=sdl|headless picks one (default sdl).
class Backend {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // The backend named by FLX_BACKEND; throws on an unknown name.
    static std::unique_ptr<Backend> create(const WindowConfig& config);
    // "sdl" or "headless", from FLX_BACKEND.
    static std::string selectedName();

    virtual ~Backend();

    virtual const char* name() const = 0;
    // Hands pending window and device events to G::keys, G::mouse and G::gamepads. False once the
    // user has asked to quit (window closed).
    virtual bool pollEvents() = 0;
    // Seconds on a monotonic clock.
    virtual double now() const = 0;
    // Blocks until the clock reads at least `time`.
    virtual void waitUntil(double time) = 0;
    // Blocks until an event arrives or the time-out passes (used while paused).
    virtual void waitForEvents(double timeoutSeconds) = 0;
    // The window's inner size in screen points (the logical size without a window).
    virtual Size windowSize() const = 0;
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
    // True while the game should neither update nor draw (window lost the focus).
    virtual bool paused() const = 0;
    virtual void requestQuit() = 0;
    // Text on the system clipboard (empty when it holds none).
    virtual std::string clipboardText() const { return {}; }

    // Makes the renderer for a game of this logical size and installs it as G::renderer.
    virtual void createRenderer(int logicalWidth, int logicalHeight) = 0;
    Renderer* renderer() const { return renderer_.get(); }
    // Shows the drawn frame.
    virtual void present();

protected:
    void installRenderer(std::unique_ptr<Renderer> renderer);

private:
    std::unique_ptr<Renderer> renderer_;
};

} // namespace flx
