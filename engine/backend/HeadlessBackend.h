#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/input/GamepadManager.h"
#include "engine/input/Mouse.h"
#include "engine/backend/Backend.h"

namespace flx {

// No window and no devices: a clock that moves only when told and input that tests script. Events
// pushed between frames are delivered, in order, by the next pollEvents, as a real device's would
// be. Never pauses. Every clock advance also advances the virtual audio device.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(const WindowConfig& config = {});

    const char* name() const override { return "headless"; }
    bool pollEvents() override;
    double now() const override { return clock_; }
    void waitUntil(double time) override;
    void waitForEvents(double) override {}
    Size windowSize() const override { return size_; }
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override { fullscreen_ = on; }
    bool paused() const override { return false; }
    void requestQuit() override { quit_ = true; }
    std::string clipboardText() const override { return clipboard_; }
    void setClipboardText(std::string text) { clipboard_ = std::move(text); }
    void createRenderer(int logicalWidth, int logicalHeight) override;

    // Moves the clock (and the virtual audio device) forward.
    void advance(double seconds);
    // pollEvents reports a quit after this many polls (0: never); for unattended runs.
    void setFrameLimit(unsigned long frames) { frameLimit_ = frames; }
    // A renderer made from now on rasterises every frame into an off-screen surface through SDL's
    // software renderer, as a window without a graphics card does (benchmarks), instead of only
    // recording it.
    void setRasterising(bool on) { rasterising_ = on; }

    void pushKeyDown(int key);
    void pushKeyUp(int key);
    // The system's key repeat for a held key.
    void pushKeyRepeat(int key);
    void pushText(std::string utf8);
    // Position in window pixels (the same as game pixels: no letterboxing here).
    void pushMouseMove(double x, double y);
    void pushMouseDown(MouseButton button);
    void pushMouseUp(MouseButton button);
    void pushWheel(int delta);
    // Connects at once and returns the new gamepad's id.
    int connectGamepad(std::string name = "virtual pad");
    void pushGamepadDisconnect(int id);
    void pushGamepadButton(int id, int button, bool down);
    void pushGamepadAxis(int id, GamepadAxis axis, double value);

private:
    void push(std::function<void()> event) { events_.push_back(std::move(event)); }

    Size size_;
    double clock_ = 0;
    bool fullscreen_ = false;
    bool quit_ = false;
    unsigned long polls_ = 0;
    unsigned long frameLimit_ = 0;
    bool rasterising_ = false;
    std::deque<std::function<void()>> events_;
    std::string clipboard_;
};

} // namespace flx
