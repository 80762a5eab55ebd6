/*
 * Scripted input is stored as closures, and pollEvents runs them against the global key, mouse and
 * gamepad managers, so nothing reaches the game between polls. Connecting a gamepad skips that
 * queue, because the caller needs the id for the button, axis and disconnect events it queues
 * next. Time stands still until advance or waitUntil moves it.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/G.h"
#include "engine/graphics/Renderer.h"

namespace flx {

HeadlessBackend::HeadlessBackend(const WindowConfig& config)
    : size_{config.width, config.height}, fullscreen_(config.fullscreen) {}

bool HeadlessBackend::pollEvents() {
    // Runs until the queue is empty, so an event pushed by another event is delivered in the same
    // call.
    while (!events_.empty()) {
        // Taken off first: an event may push further events.
        auto event = std::move(events_.front());
        events_.pop_front();
        event();
    }
    ++polls_;
    // The poll is counted before this test: with a limit of 3, the fourth poll is the first to
    // report the quit. Nothing resets quit_ afterwards.
    if (frameLimit_ && polls_ > frameLimit_) quit_ = true;
    return !quit_;
}

void HeadlessBackend::advance(double seconds) {
    // Written as a negation so that NaN is turned away together with zero and negative steps.
    if (!(seconds > 0)) return;
    clock_ += seconds;
    G::sound.advanceVirtualDevice(seconds);
}

void HeadlessBackend::waitUntil(double time) {
    if (time > clock_) advance(time - clock_);
}

void HeadlessBackend::createRenderer(int logicalWidth, int logicalHeight) {
    std::unique_ptr<Renderer> offscreen = rasterising_ ? Renderer::createOffscreen(logicalWidth, logicalHeight) : nullptr;
    // A null off-screen renderer, whether not asked for or not obtained, falls back to the
    // headless one.
    installRenderer(offscreen ? std::move(offscreen) : Renderer::createHeadless(logicalWidth, logicalHeight));
}

void HeadlessBackend::pushKeyDown(int key) {
    push([key] { G::keys.onKeyDown(key); });
}

void HeadlessBackend::pushKeyUp(int key) {
    push([key] { G::keys.onKeyUp(key); });
}

void HeadlessBackend::pushKeyRepeat(int key) {
    push([key] { G::keys.onKeyRepeat(key); });
}

void HeadlessBackend::pushText(std::string utf8) {
    push([text = std::move(utf8)] { G::keys.onTextInput(text); });
}

void HeadlessBackend::pushMouseMove(double x, double y) {
    push([x, y] { G::mouse.onMove(x, y); });
}

void HeadlessBackend::pushMouseDown(MouseButton button) {
    push([button] { G::mouse.onButtonDown(button); });
}

void HeadlessBackend::pushMouseUp(MouseButton button) {
    push([button] { G::mouse.onButtonUp(button); });
}

void HeadlessBackend::pushWheel(int delta) {
    push([delta] { G::mouse.onWheel(delta); });
}

int HeadlessBackend::connectGamepad(std::string name) { return G::gamepads.connect(std::move(name)); }

void HeadlessBackend::pushGamepadDisconnect(int id) {
    push([id] { G::gamepads.disconnect(id); });
}

void HeadlessBackend::pushGamepadButton(int id, int button, bool down) {
    push([id, button, down] {
        if (down) {
            G::gamepads.onButtonDown(id, button);
        } else {
            G::gamepads.onButtonUp(id, button);
        }
    });
}

void HeadlessBackend::pushGamepadAxis(int id, GamepadAxis axis, double value) {
    push([id, axis, value] { G::gamepads.onAxis(id, axis, value); });
}

} // namespace flx
