/*
 * Tracks the pointer in game pixels, converts it to world positions through a camera and keeps
 * button and wheel state per step. Wheel events add up until update publishes their sum.
 */
#include "engine/input/Mouse.h"

#include "engine/graphics/Camera.h"
#include "engine/G.h"
#include "engine/core/Numbers.h"

namespace flx {

Mouse G::mouse;

Point Mouse::getScreenPosition(const Camera* camera) const {
    if (!camera) camera = G::camera;
    if (!camera) return {screenX, screenY};
    // A zoom of 0 counts as 1, which avoids dividing by zero.
    const double zoom = camera->zoom != 0 ? camera->zoom : 1;
    // Undoes a zoom about the camera's centre. With camera x 0, width 1280 and zoom 2, screenX 640
    // gives (640 + 640) / 2 = 640, the unmoved centre, and screenX 0 gives 320, the left edge of
    // what is visible.
    return {(screenX - camera->x + camera->width / 2.0 * (zoom - 1)) / zoom,
            (screenY - camera->y + camera->height / 2.0 * (zoom - 1)) / zoom};
}

Point Mouse::getWorldPosition(const Camera* camera) const {
    if (!camera) camera = G::camera;
    Point p = getScreenPosition(camera);
    if (camera) {
        p.x += camera->scroll.x;
        p.y += camera->scroll.y;
    }
    return p;
}

bool Mouse::overlaps(const Object& object, const Camera* camera) const {
    if (!camera) camera = object.cameras.empty() ? G::camera : object.cameras.front();
    return object.overlapsPoint(getWorldPosition(camera), camera);
}

bool Mouse::overlaps(const Basic& basic, const Camera* camera) const {
    if (const auto* object = dynamic_cast<const Object*>(&basic)) return overlaps(*object, camera);
    if (const auto* group = dynamic_cast<const Group*>(&basic)) return overlaps(*group, camera);
    // Anything that is neither an object nor a group has no area to test.
    return false;
}

void Mouse::onMove(double gameX, double gameY) {
    screenX = gameX;
    screenY = gameY;
    refreshWorldPosition();
}

void Mouse::onButtonDown(MouseButton b) {
    buttons_[static_cast<std::size_t>(b)].press();
}

void Mouse::onButtonUp(MouseButton b) {
    buttons_[static_cast<std::size_t>(b)].release();
}

void Mouse::onWheel(int delta) {
    pendingWheel_ += delta;
    wheelReported_ = true;
}

// The wheel movement of the events before this step is visible during this step only.
void Mouse::update() {
    for (InputState& b : buttons_) b.update();
    wheel = enabled && wheelReported_ ? pendingWheel_ : 0;
    // Cleared even while disabled, so wheel movement from that time is dropped and not delivered
    // later.
    pendingWheel_ = 0;
    wheelReported_ = false;
    // The camera may have moved under a resting pointer, which changes the world position without
    // a move event.
    refreshWorldPosition();
}

void Mouse::reset() {
    for (InputState& b : buttons_) b.reset();
    wheel = 0;
    pendingWheel_ = 0;
    wheelReported_ = false;
}

void Mouse::refreshWorldPosition() {
    const Point world = getWorldPosition();
    x = truncInt(world.x);
    y = truncInt(world.y);
}

} // namespace flx
