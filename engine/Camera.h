#pragma once

// PLACEHOLDER interface, to be completed by the graphics work: zoom about the centre, follow with
// lock-on and lerp, focusOn, flash, fade, shake, background colour, drawing of sprites.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Point.h"

namespace flx {

class Camera {
public:
    Camera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    virtual ~Camera() = default;

    double x = 0;  // placement in the window, game pixels
    double y = 0;
    int width = 0;
    int height = 0;
    double zoom = 1;
    Point scroll;
    uint32_t bgColor = 0xFF000000;  // ARGB

    virtual void update(double elapsed);

    // Where objects without cameras of their own draw.
    static std::vector<Camera*> defaultCameras;
};

// The game's camera list (FlxG.cameras): composited in list order.
class CameraFrontEnd {
public:
    std::vector<std::shared_ptr<Camera>> list;

    // Removes every camera; the given one (or a new full-size camera) becomes G::camera and the default.
    void reset(std::shared_ptr<Camera> camera = nullptr);
    // Appends a camera; it becomes a default draw target only when asked.
    Camera* add(std::shared_ptr<Camera> camera, bool defaultDrawTarget = false);
    void remove(Camera* camera);
    // Follow, lerp, flash and fade, once per engine step after the state's update.
    void update(double elapsed);
    // Clears every camera to its background colour before the state draws.
    void beginDraw();
    // Draws the camera effects and composites the cameras onto the screen.
    void endDraw();
};

} // namespace flx
