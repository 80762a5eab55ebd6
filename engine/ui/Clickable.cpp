#include "engine/ui/Clickable.h"

#include "engine/G.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Object.h"

namespace flx {

const void* Clickable::popupOwner_ = nullptr;
bool Clickable::swallowed_ = false;

namespace {
const Camera* cameraOf(const Object& area) { return area.cameras.empty() ? G::camera : area.cameras.front(); }
} // namespace

bool Clickable::pointerFreeFor(const void* owner) {
    if (swallowed_ && !G::mouse.pressed()) swallowed_ = false;
    if (swallowed_) return false;
    return !popupOwner_ || popupOwner_ == owner;
}

bool Clickable::over(const Object& area) { return G::mouse.overlaps(area); }

bool Clickable::pressStartsOn(const Object& area, const void* owner) {
    return G::mouse.justPressed() && pointerFreeFor(owner) && over(area);
}

Point Clickable::pointerIn(const Object& area) {
    const Camera* camera = cameraOf(area);
    const Point world = G::mouse.getWorldPosition(camera);
    const double sx = camera ? camera->scroll.x : 0;
    const double sy = camera ? camera->scroll.y : 0;
    return {world.x - sx - (area.x - sx * area.scrollFactor.x), world.y - sy - (area.y - sy * area.scrollFactor.y)};
}

bool Clickable::update(const Object& area, const void* owner) {
    const bool free = pointerFreeFor(owner);
    hovered_ = free && over(area);
    if (G::mouse.justPressed()) held_ = hovered_;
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
