/*
 * Runs the game in an SDL window and turns SDL's event queue into calls on the global input
 * managers. The constructor starts SDL and opens the window; createRenderer then attaches a
 * renderer to it, and pollEvents drains the queue through handle once per call. Key, button and
 * axis codes pass through SdlInputMap first, and mouse positions through moveMouse. Controllers
 * are tracked in a map from SDL's instance id to the open handle and the engine's gamepad id,
 * which is filled and emptied by device events.
 */
#include "engine/backend/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/G.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Trace.h"
#include "engine/backend/SdlInputMap.h"

namespace flx {

namespace {

Uint32 windowFlags(const WindowConfig& config) {
    Uint32 flags = config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop variant keeps the current display mode and sizes the window to the screen
    // instead of switching resolution.
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (config.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (config.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (config.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (config.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    return flags;
}

// Window managers and video drivers may refuse an attribute; the game runs on, and says so once.
void traceRefusedAttributes(SDL_Window* window, const WindowConfig& config) {
    // Read back from the created window, so this shows what was granted and not what was
    // requested.
    const Uint32 flags = SDL_GetWindowFlags(window);
    const struct {
        bool asked;
        Uint32 flag;
        const char* name;
    } attributes[] = {
        {config.borderless, SDL_WINDOW_BORDERLESS, "borderless"},
        {config.hidden, SDL_WINDOW_HIDDEN, "hidden"},
        {config.maximized, SDL_WINDOW_MAXIMIZED, "maximized"},
        {config.minimized, SDL_WINDOW_MINIMIZED, "minimized"},
        {config.alwaysOnTop, SDL_WINDOW_ALWAYS_ON_TOP, "alwaysOnTop"},
        {config.allowHighDPI, SDL_WINDOW_ALLOW_HIGHDPI, "allowHighDPI"},
    };
    for (const auto& attribute : attributes)
        if (attribute.asked && !(flags & attribute.flag))
            FLX_TRACE(std::string("window attribute ") + attribute.name + " not honoured by the display");
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    // A coordinate left unset in the config was not asked for, so it is not compared.
    if ((config.x && *config.x != x) || (config.y && *config.y != y))
        FLX_TRACE("window position not honoured by the display");
}

} // namespace

SdlBackend::SdlBackend(const WindowConfig& config)
    : logicalWidth_(config.width), logicalHeight_(config.height), vsync_(config.vsync),
      start_(std::chrono::steady_clock::now()) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("Cannot start the display: ") + SDL_GetError());
    }
    // Each axis falls back on its own: with only x given, the window is still centred vertically.
    const int x = config.x.value_or(SDL_WINDOWPOS_CENTERED);
    const int y = config.y.value_or(SDL_WINDOWPOS_CENTERED);
    window_ = SDL_CreateWindow(config.title.c_str(), x, y, config.width, config.height, windowFlags(config));
    if (!window_) throw std::runtime_error(std::string("Cannot open the window: ") + SDL_GetError());
    traceRefusedAttributes(window_, config);
    // Controllers present at start arrive as device-added events.
}

SdlBackend::~SdlBackend() {
    for (auto& [instance, controller] : controllers_) SDL_GameControllerClose(controller.handle);
    controllers_.clear();
    // The renderer draws into window_, so it is let go before the window is destroyed, and SDL is
    // shut down last.
    installRenderer(nullptr);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

void SdlBackend::createRenderer(int logicalWidth, int logicalHeight) {
    // Kept for moveMouse, which needs the game's size when SDL does not map positions itself.
    logicalWidth_ = logicalWidth;
    logicalHeight_ = logicalHeight;
    auto renderer = Renderer::createForWindow(window_, logicalWidth, logicalHeight, vsync_);
    if (!renderer) throw std::runtime_error(std::string("Cannot draw into the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // A failed query counts as vsync not granted. Either way the game carries on, with only a
    // trace.
    if (vsync_ && (SDL_GetRendererInfo(renderer->sdlRenderer(), &info) != 0 || !(info.flags & SDL_RENDERER_PRESENTVSYNC)))
        FLX_TRACE("window attribute vsync not honoured by the renderer");
    installRenderer(std::move(renderer));
}

bool SdlBackend::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // Checked after the events, so a visibility change made while handling them applies in this
    // same poll. SDL is called only when the value differs from the one last applied.
    if (G::mouse.visible != cursorShown_) {
        cursorShown_ = G::mouse.visible;
        SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    return !quit_;
}

void SdlBackend::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
        // SDL sends key repeats as further key-down events with this field set; without the split
        // a held key would look like many fresh presses.
        if (event.key.repeat) {
            G::keys.onKeyRepeat(SdlInputMap::keyCode(event.key.keysym.sym));
        } else {
            G::keys.onKeyDown(SdlInputMap::keyCode(event.key.keysym.sym));
        }
        break;
    case SDL_KEYUP: G::keys.onKeyUp(SdlInputMap::keyCode(event.key.keysym.sym)); break;
    case SDL_TEXTINPUT: G::keys.onTextInput(event.text.text); break;
    case SDL_MOUSEMOTION: moveMouse(event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The position goes first, so the press or release is seen where it happened even if no
        // motion event came before it.
        moveMouse(event.button.x, event.button.y);
        // Buttons other than left, middle and right leave the switch below without a button call,
        // though the position has already been updated.
        MouseButton button = MouseButton::Left;
        if (event.button.button == SDL_BUTTON_MIDDLE) button = MouseButton::Middle;
        else if (event.button.button == SDL_BUTTON_RIGHT) button = MouseButton::Right;
        else if (event.button.button != SDL_BUTTON_LEFT) break;
        if (event.type == SDL_MOUSEBUTTONDOWN) G::mouse.onButtonDown(button);
        else G::mouse.onButtonUp(button);
        break;
    }
    case SDL_MOUSEWHEEL: {
        // With a flipped (natural) scroll direction SDL reports the opposite sign, so it is
        // negated back. Purely horizontal scrolling has y equal to 0 and is dropped.
        const int delta = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (delta != 0) G::mouse.onWheel(delta);
        break;
    }
    // In an added event "which" is a device index, while in the removed, button and axis events it
    // is the instance id that keys controllers_. The two must not be mixed.
    case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closeController(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const auto it = controllers_.find(event.cbutton.which);
        const int button = SdlInputMap::gamepadButton(event.cbutton.button);
        // Input from a controller that is not in the map, or from a button without an engine id,
        // is ignored.
        if (it == controllers_.end() || button < 0) break;
        if (event.type == SDL_CONTROLLERBUTTONDOWN) G::gamepads.onButtonDown(it->second.id, button);
        else G::gamepads.onButtonUp(it->second.id, button);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const auto it = controllers_.find(event.caxis.which);
        const GamepadAxis axis = SdlInputMap::gamepadAxis(event.caxis.axis);
        if (it == controllers_.end() || axis == GamepadAxis::Count) break;
        G::gamepads.onAxis(it->second.id, axis, SdlInputMap::axisValue(event.caxis.value));
        break;
    }
    default: break;
    }
}

// Losing the focus pauses the game; when it returns every key counts as released, since key-up
// events that happened elsewhere were never seen.
void SdlBackend::handleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = false;
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // Only a real return of focus resets the keys; a focus-gained event while already focused
        // leaves held keys alone.
        if (!focused_) G::keys.reset();
        focused_ = true;
    }
}

void SdlBackend::openController(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        FLX_TRACE(std::string("gamepad not opened: ") + SDL_GetError());
        return;
    }
    // The device index can shift as devices come and go, whereas the instance id stays with this
    // connection, so the map is keyed by the latter.
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    // Opening an open controller again only raises SDL's reference count, so the close here
    // balances this open and leaves the stored handle usable.
    if (controllers_.count(instance)) {
        SDL_GameControllerClose(handle);  // already open: SDL reports controllers present at start twice
        return;
    }
    const char* name = SDL_GameControllerName(handle);
    controllers_[instance] = {handle, G::gamepads.connect(name ? name : "")};
}

void SdlBackend::closeController(SDL_JoystickID instance) {
    const auto it = controllers_.find(instance);
    // A removal for a controller that was never opened has nothing to undo.
    if (it == controllers_.end()) return;
    G::gamepads.disconnect(it->second.id);
    SDL_GameControllerClose(it->second.handle);
    controllers_.erase(it);
}

// The game area is letterboxed: scaled uniformly to fit and centred in the window. A renderer with a
// logical size makes SDL report mouse positions in game pixels already.
void SdlBackend::moveMouse(int windowX, int windowY) {
    if (renderer() && renderer()->sdlRenderer()) {
        int w = 0, h = 0;
        SDL_RenderGetLogicalSize(renderer()->sdlRenderer(), &w, &h);
        if (w > 0 && h > 0) {
            G::mouse.onMove(windowX, windowY);
            return;
        }
    }
    const Size window = windowSize();
    // A window without area would make the scale 0, and the last line divides by it.
    if (window.width <= 0 || window.height <= 0) return;
    // The tighter axis decides. A 320x240 game in an 800x480 window gets min(2.5, 2) = 2, bars of
    // 80 pixels left and right and none on top, so window point (480, 240) becomes game point
    // (200, 120). Points on the bars are not clamped: x = 40 gives -20.
    const double scale = std::min(static_cast<double>(window.width) / logicalWidth_,
                                  static_cast<double>(window.height) / logicalHeight_);
    const double left = (window.width - logicalWidth_ * scale) / 2;
    const double top = (window.height - logicalHeight_ * scale) / 2;
    G::mouse.onMove((windowX - left) / scale, (windowY - top) / scale);
}

std::string SdlBackend::clipboardText() const {
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL hands over ownership of the buffer, so it is copied first and then released with SDL's
    // own free.
    SDL_free(text);
    return copy;
}

double SdlBackend::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

// Sleeps most of the way, then yields until the moment, for a steady frame rate.
void SdlBackend::waitUntil(double time) {
    // The remainder is measured anew on each pass, because a sleep may end late. With 10 ms left
    // it sleeps about 9 ms and yields through the rest; a time already past returns at once.
    for (double left = time - now(); left > 0; left = time - now()) {
        if (left > 0.002) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.001));
        } else {
            std::this_thread::yield();
        }
    }
}

void SdlBackend::waitForEvents(double timeoutSeconds) {
    // Passing no event structure leaves the event that ends the wait in the queue for pollEvents.
    // Seconds are rounded to whole milliseconds: 0.25 waits up to 250, and 0.0004 becomes 0.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::lround(timeoutSeconds * 1000)));
}

Backend::Size SdlBackend::windowSize() const {
    Size size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

bool SdlBackend::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlBackend::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

} // namespace flx
