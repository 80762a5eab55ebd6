#pragma once

#include <cstdint>
#include <memory>

namespace flx {

class Graphic;
class Sprite;

// Checkerboard pictures (the chart editor's grid).
struct GridOverlay {
    static constexpr uint32_t LIGHT = 0xFFE7E6E6;
    static constexpr uint32_t DARK = 0xFFD9D5D5;

    // Cells of cellWidth x cellHeight from the top-left, first colour first; with `alternate` each
    // row starts with the other colour than the row above (a checkerboard), else the colours simply
    // run on. A size of -1 takes the game's size.
    static std::shared_ptr<Graphic> createGrid(int cellWidth, int cellHeight, int width = -1, int height = -1,
                                               bool alternate = true, uint32_t color1 = LIGHT, uint32_t color2 = DARK);
    static std::shared_ptr<Sprite> create(int cellWidth, int cellHeight, int width = -1, int height = -1,
                                          bool alternate = true, uint32_t color1 = LIGHT, uint32_t color2 = DARK);
};

} // namespace flx
