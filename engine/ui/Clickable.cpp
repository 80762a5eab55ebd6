/*
 * Turns the mouse state into hover, hold and click for one area per object, while static members
 * shared by all objects decide who gets the pointer. A click needs update to run both in the step
 * of the press and in that of the release.
 */
#include "engine/ui/Clickable.h"

#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Object.h"

namespace flx {

const void* Clickable::popupOwner_ = nullptr;
bool Clickable::swallowed_ = false;
std::uint64_t Clickable::swallowStep_ = 0;

namespace {
const Camera* cameraOf(const Object& area) { return area.cameras.empty() ? G::camera : area.cameras.front(); }
} // namespace

bool Clickable::pressedNow() { return G::mouse.justPressed(); }

namespace {
std::uint64_t currentStep() { return G::game ? G::game->stepCount() : 0; }
} // namespace

void Clickable::swallowPress() {
    // The press still counts as new for the rest of this step; the stored step number keeps
    // pointerFreeFor from taking it for a later press.
    swallowed_ = true;
    swallowStep_ = currentStep();
}

bool Clickable::pointerFreeFor(const void* owner) {
    // A swallowed press stays so through the step of its release, until a new press begins.
    if (swallowed_ && currentStep() != swallowStep_ &&
        (pressedNow() || (!G::mouse.pressed() && !G::mouse.justReleased()))) {
        swallowed_ = false;
    }
    if (swallowed_) return false;
    return !popupOwner_ || popupOwner_ == owner;
}

bool Clickable::over(const Object& area) { return G::mouse.overlaps(area); }

bool Clickable::pressStartsOn(const Object& area, const void* owner) {
    return pressedNow() && pointerFreeFor(owner) && over(area);
}

Point Clickable::pointerIn(const Object& area) {
    const Camera* camera = cameraOf(area);
    const Point world = G::mouse.getWorldPosition(camera);
    const double sx = camera ? camera->scroll.x : 0;
    const double sy = camera ? camera->scroll.y : 0;
    // With scroll 100, scrollFactor 0.5 and x 200 the area appears at 150; a pointer at world 270
    // is at 170, so the result is 20.
    return {world.x - sx - (area.x - sx * area.scrollFactor.x), world.y - sy - (area.y - sy * area.scrollFactor.y)};
}

bool Clickable::update(const Object& area, const void* owner) {
    const bool free = pointerFreeFor(owner);
    hovered_ = free && over(area);
    // A press elsewhere clears the hold, so dragging onto the area and releasing is no click.
    if (pressedNow()) held_ = hovered_;
    if (!G::mouse.justReleased()) {
        if (!G::mouse.pressed()) held_ = false;
        return false;
    }
    const bool clicked = held_ && hovered_;
    held_ = false;
    return clicked;
}

void Clickable::reset() {
    hovered_ = false;
    held_ = false;
}

} // namespace flx
