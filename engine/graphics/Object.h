#pragma once

#include "engine/core/Basic.h"
#include "engine/core/Point.h"

namespace flx {

enum class Axes { X = 1, Y = 2, XY = 3 };

// Anything with a position and a hit box; moves by velocity and acceleration each update.
class Object : public Basic {
public:
    Object(double x = 0, double y = 0, double width = 0, double height = 0);

    double x = 0;
    double y = 0;
    double width = 0;  // hit box; changes only through updateHitbox, new frames or direct writes
    double height = 0;
    Point velocity;
    Point acceleration;
    Point scrollFactor{1, 1};
    bool moves = true;

    void update(double elapsed) override;

    void setPosition(double nx = 0, double ny = 0) {
        x = nx;
        y = ny;
    }
    // Centre of the hit box.
    Point getMidpoint() const;
    // Position relative to a camera's scroll, scaled by the scroll factor (no zoom); the main camera by default.
    Point getScreenPosition(const Camera* camera = nullptr) const;
    // Centres the hit box in the game area on the given axes.
    virtual void screenCenter(Axes axes = Axes::XY);
    // Whether a world point lies inside the hit box as seen through the camera (half-open box).
    bool overlapsPoint(Point world, const Camera* camera = nullptr) const;

protected:
    void updateMotion(double elapsed);
};

} // namespace flx
