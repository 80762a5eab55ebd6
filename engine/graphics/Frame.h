#pragma once

#include <string>

#include "engine/core/Point.h"

namespace flx {

// One picture of an atlas: where it lies in the image and where it sits inside its untrimmed box.
struct Frame {
    std::string name;
    Rect region;        // pixels in the image, as stored
    bool rotated = false;  // stored turned a quarter clockwise; drawn turned back
    Point offset;       // top-left of the trimmed picture inside the untrimmed box
    Point sourceSize;   // untrimmed box (frameWidth x frameHeight)

    // Size of the picture as shown, before trimming is undone.
    double shownWidth() const { return rotated ? region.height : region.width; }
    double shownHeight() const { return rotated ? region.width : region.height; }
};

} // namespace flx
