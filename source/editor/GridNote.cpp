#include "editor/GridNote.h"

GridNote::GridNote(double time, int chartLane, double sustain)
    : strumTime(time), lane(chartLane), sustainLength(sustain) {
    makeGraphic(40, 40, 0xFFC24B99);
}
