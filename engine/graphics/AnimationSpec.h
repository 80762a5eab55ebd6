#pragma once

#include <map>
#include <string>
#include <vector>

namespace flx {

// What an animation shows, apart from how far it has played: the same for every sprite that has it.
struct AnimationSpec {
    std::vector<int> frames;  // indices into the frame collection the animation was built on
    double frameRate = 30;
    bool looped = true;
    bool flipX = false;
    bool flipY = false;
};

// Named animations built on one frame collection. Sprites of the same collection share one table.
using AnimationTable = std::map<std::string, AnimationSpec>;

} // namespace flx
