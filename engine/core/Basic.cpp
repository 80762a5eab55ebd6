/*
 * Flips the life-cycle flags and resolves which cameras to draw on; update and draw do nothing
 * until overridden.
 */
#include "engine/core/Basic.h"

namespace flx {

const std::vector<Camera*>* Basic::inheritedCameras = nullptr;
std::vector<Camera*> Basic::defaultCameras;

void Basic::update(double) {}

void Basic::draw() {}

void Basic::destroy() {
    // Unlike exists, this flag is not restored by revive().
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
    // An empty inherited list counts as none.
    if (inheritedCameras && !inheritedCameras->empty()) return *inheritedCameras;
    return defaultCameras;
}

} // namespace flx
