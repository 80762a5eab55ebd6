#include "editor/GridNote.h"

// The remainder keeps a negative lane's sign, as the arrow rules expect.
GridNote::GridNote(double time, int chartLane, double sustain) : Note(time, chartLane % 4), lane(chartLane) {
    sustainLength = sustain;
}
