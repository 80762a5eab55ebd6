#pragma once

#include "engine/graphics/Sprite.h"

// A note head drawn on the chart editor's grid. It remembers the chart entry it stands for (time,
// full lane 0..7 and sustain), so the editor finds that very entry again: a note of the right half
// never stands for its mirror on the left.
class GridNote : public flx::Sprite {
public:
    GridNote(double strumTime, int lane, double sustainLength);

    double strumTime = 0;
    // The entry's lane across both halves of the grid.
    int lane = 0;
    double sustainLength = 0;
};
