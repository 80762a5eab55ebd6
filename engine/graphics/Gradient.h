#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace flx {

class Graphic;
class Sprite;

// Pictures of colour gradients through any number of evenly spaced colours.
struct Gradient {
    // rotation 90 runs from top (first colour) to bottom, 0 from left to right (180 and 270 the
    // other way round). Rows (or columns) come in bands of chunkSize pixels; without interpolation
    // each band takes the nearest listed colour.
    static std::shared_ptr<Graphic> createGradientGraphic(int width, int height, const std::vector<uint32_t>& colors,
                                                          int chunkSize = 1, int rotation = 90,
                                                          bool interpolate = true);
    static std::shared_ptr<Sprite> createGradientSprite(int width, int height, const std::vector<uint32_t>& colors,
                                                        int chunkSize = 1, int rotation = 90, bool interpolate = true);
};

} // namespace flx
