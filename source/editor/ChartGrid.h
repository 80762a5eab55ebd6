#pragma once

#include "engine/graphics/Sprite.h"

// The chart editor's checkerboard of one section: a column per lane and a row per step. A tall
// section is drawn as pieces of one shared picture, since graphics cards refuse pictures taller than
// a few thousand pixels (a 999-step section is 39960); the sprite's box is the whole grid.
class ChartGrid : public flx::Sprite {
public:
    // Rows in one piece: even, so that every piece starts with the same colour.
    static constexpr int rowsPerPiece = 100;

    ChartGrid(int cellSize, int columns, int rows);

protected:
    void drawOn(flx::Camera& camera) override;
};
