/*
 * Builds one checkerboard picture of at most rowsPerPiece rows and repeats it down the grid
 * through frames, which drawOn() draws one by one.
 */
#include "editor/ChartGrid.h"

#include <algorithm>

#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/GridOverlay.h"

ChartGrid::ChartGrid(int cellSize, int columns, int rows) {
    // At least one row, so that the picture has a height and the grid a frame.
    rows = std::max(rows, 1);
    const int pieceRows = std::min(rows, rowsPerPiece);
    const double width = cellSize * columns;
    auto frames = std::make_shared<flx::FrameCollection>(
        flx::GridOverlay::createGrid(cellSize, cellSize, cellSize * columns, cellSize * pieceRows));
    // One frame per piece, each placed at its rows inside the whole grid's box.
    for (int top = 0; top < rows; top += pieceRows) {
        flx::Frame piece;
        // For 250 rows the tops are 0, 100 and 200, and the last piece shows only 50 rows of the
        // picture.
        piece.region = {0, 0, width, static_cast<double>(cellSize) * std::min(pieceRows, rows - top)};
        piece.offset = {0, static_cast<double>(cellSize) * top};
        piece.sourceSize = {width, static_cast<double>(cellSize) * rows};
        frames->frames.push_back(piece);
    }
    setFrames(std::move(frames));
}

void ChartGrid::drawOn(flx::Camera& camera) {
    for (const flx::Frame& piece : frames()->frames) drawFrame(camera, graphic(), piece);
}
