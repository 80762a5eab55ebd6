#include "engine/Basic.h"

#include "engine/Camera.h"

namespace flx {

const std::vector<Camera*>* Basic::inheritedCameras = nullptr;

void Basic::update(double) {}

void Basic::draw() {}

void Basic::destroy() {
    destroyed_ = true;
    exists = false;
}

void Basic::kill() {
    alive = false;
    exists = false;
}

void Basic::revive() {
    alive = true;
    exists = true;
}

const std::vector<Camera*>& Basic::drawCameras() const {
    if (!cameras.empty()) return cameras;
    if (inheritedCameras && !inheritedCameras->empty()) return *inheritedCameras;
    return Camera::defaultCameras;
}

} // namespace flx
