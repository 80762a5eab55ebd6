#pragma once

#include "gameplay/Note.h"

// A note head drawn on the chart editor's grid, with the arrow of its lane mod 4. It remembers the
// entry's full lane (0..7, across both halves of the grid), so the editor finds that very entry
// again: a note of the right half never stands for its mirror on the left.
class GridNote : public Note {
public:
    GridNote(double strumTime, int lane, double sustainLength);

    int lane = 0;
};
