#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Score.h"

namespace assetgen {

// A short one-shot piece: a menu blip, a count-in tick, a miss, a sting.
struct SoundEffect {
    std::string path;  // under the root folder, without ".ogg"
    double seconds = 0.3;
    bool stereo = false;
    std::function<Score()> build;
    std::string root = "assets";  // "engine" for the sounds the engine plays itself
};

// Every one-shot sound and the short stings of the music folder.
const std::vector<SoundEffect>& soundEffects();

}  // namespace assetgen
