#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Point.h"

namespace flx {

class Graphic;

enum class TransitionType { None, Fade, Tiles };

// The tile picture of a tiled transition.
struct TransitionTileData {
    std::shared_ptr<Graphic> graphic;
    int width = 32;
    int height = 32;
};

// How a screen transition looks: a fade with a direction (0, 0) blends the colour in or out; a
// direction along y wipes a band of the colour with a soft edge across the region.
struct TransitionData {
    TransitionData(TransitionType type = TransitionType::Fade, uint32_t color = 0xFFFFFFFF, double duration = 1.0,
                   Point direction = {}, TransitionTileData tileData = {}, Rect region = {});

    TransitionType type;
    uint32_t color;  // ARGB
    double duration; // seconds
    Point direction;
    TransitionTileData tileData;
    Rect region;     // the area covered, game pixels; an empty one means the whole game area
};

// "(x: -200 | y: -200 | w: 1792 | h: 1008)"
std::string rectText(const Rect& rect);

} // namespace flx
