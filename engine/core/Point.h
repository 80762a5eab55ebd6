#pragma once

namespace flx {

// A 2D point or vector in game pixels (positions, velocities, scales, scroll factors).
struct Point {
    double x = 0;
    double y = 0;

    void set(double nx = 0, double ny = 0) {
        x = nx;
        y = ny;
    }
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle in game pixels.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const Rect&) const = default;
};

} // namespace flx
