/*
 * Paints a two-colour cell grid into a new graphic, which create then wraps in a sprite.
 */
#include "engine/graphics/GridOverlay.h"

#include <algorithm>

#include "engine/G.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"

namespace flx {

std::shared_ptr<Graphic> GridOverlay::createGrid(int cellWidth, int cellHeight, int width, int height,
                                                 bool alternate, uint32_t color1, uint32_t color2) {
    if (width < 0) width = G::width;
    if (height < 0) height = G::height;
    // Zero would divide by zero for the columns and never end the row loop.
    cellWidth = std::max(cellWidth, 1);
    cellHeight = std::max(cellHeight, 1);
    auto graphic = Graphic::blank(width, height);
    // Rounds up to cover a remainder: width 100 in cells of 40 gives 3 columns.
    const int columns = (width + cellWidth - 1) / cellWidth;
    for (int row = 0; row * cellHeight < height; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Counting on across rows, an even column count gives vertical stripes, an odd one
            // still a checkerboard.
            const int k = alternate ? row + column : row * columns + column;
            graphic->fillRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight, k % 2 ? color2 : color1);
        }
    }
    return graphic;
}

std::shared_ptr<Sprite> GridOverlay::create(int cellWidth, int cellHeight, int width, int height, bool alternate,
                                            uint32_t color1, uint32_t color2) {
    auto sprite = std::make_shared<Sprite>();
    sprite->loadGraphic(createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2));
    return sprite;
}

} // namespace flx
