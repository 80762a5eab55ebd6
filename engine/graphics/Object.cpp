/*
 * Moves a hit box each update while moves is set, and places it on screen through the given
 * camera, else G::camera, else with no scroll.
 */
#include "engine/graphics/Object.h"

#include "engine/graphics/Camera.h"
#include "engine/G.h"

namespace flx {

Object::Object(double nx, double ny, double w, double h) : x(nx), y(ny), width(w), height(h) {}

void Object::update(double elapsed) {
    if (moves) updateMotion(elapsed);
}

// Half the velocity change is applied before the move and half after (midpoint integration).
void Object::updateMotion(double elapsed) {
    // From rest with acceleration 100 and elapsed 0.5, velocity becomes 25, x gains 12.5 and
    // velocity ends at 50.
    double dvx = 0.5 * (acceleration.x * elapsed);
    velocity.x += dvx;
    x += velocity.x * elapsed;
    velocity.x += dvx;

    double dvy = 0.5 * (acceleration.y * elapsed);
    velocity.y += dvy;
    y += velocity.y * elapsed;
    velocity.y += dvy;
}

Point Object::getMidpoint() const { return {x + width / 2, y + height / 2}; }

Point Object::getScreenPosition(const Camera* camera) const {
    if (!camera) camera = G::camera;
    if (!camera) return {x, y};
    return {x - camera->scroll.x * scrollFactor.x, y - camera->scroll.y * scrollFactor.y};
}

void Object::screenCenter(Axes axes) {
    // Axes values are bits, so XY (3) passes both tests.
    if (static_cast<int>(axes) & static_cast<int>(Axes::X)) x = (G::width - width) / 2;
    if (static_cast<int>(axes) & static_cast<int>(Axes::Y)) y = (G::height - height) / 2;
}

bool Object::overlapsPoint(Point world, const Camera* camera) const {
    if (!camera) camera = G::camera;
    double sx = camera ? camera->scroll.x : 0;
    double sy = camera ? camera->scroll.y : 0;
    double px = world.x - sx;
    double py = world.y - sy;
    // The scroll factor scales the box's shift, not the point's: at scroll 100 and factor 0.5, a
    // box at x 200 starts at 150, where world x 250 lands.
    double left = x - sx * scrollFactor.x;
    double top = y - sy * scrollFactor.y;
    return px >= left && px < left + width && py >= top && py < top + height;
}

} // namespace flx
