#pragma once

#include <array>

#include "engine/core/Group.h"
#include "engine/input/InputState.h"
#include "engine/graphics/Object.h"
#include "engine/core/Point.h"

namespace flx {

class Camera;

enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

// The pointer (G::mouse). The backend reports its position in game pixels (window letterboxing
// already taken out); world positions are read through a camera, the main camera unless another one
// is given. Overlap tests default to the camera the object is drawn on, so dragging an object on a
// HUD camera follows the pointer.
class Mouse {
public:
    bool visible = true;  // the backend shows the pointer while true
    bool enabled = true;  // false: no button is ever down, the wheel stays 0

    // World position on the main camera, whole pixels (refreshed every engine step and on moves).
    int x = 0;
    int y = 0;
    // Position in the game area, game pixels.
    double screenX = 0;
    double screenY = 0;
    // Wheel movement reported since the previous step (positive: away from the user); 0 in the
    // step after.
    int wheel = 0;

    // Where the pointer is in the world as the camera shows it (zoom about the camera's centre).
    Point getWorldPosition(const Camera* camera = nullptr) const;
    // Position relative to the camera's view, game pixels, zoom removed.
    Point getScreenPosition(const Camera* camera = nullptr) const;

    // Without a camera: the object's own first camera if it has one, else the main camera.
    bool overlaps(const Object& object, const Camera* camera = nullptr) const;
    // Objects are tested by their hit box; a group overlaps when one of its existing members does.
    bool overlaps(const Basic& basic, const Camera* camera = nullptr) const;
    template <class T>
    bool overlaps(const TypedGroup<T>& group, const Camera* camera = nullptr) const {
        for (const auto& m : group.members) {
            if (m && m->exists && overlaps(*m, camera)) return true;
        }
        return false;
    }

    bool pressed(MouseButton b = MouseButton::Left) const { return enabled && button(b).pressed(); }
    bool justPressed(MouseButton b = MouseButton::Left) const { return enabled && button(b).justPressed(); }
    bool justReleased(MouseButton b = MouseButton::Left) const {
        return enabled && button(b).justReleased();
    }
    const InputState& button(MouseButton b) const { return buttons_[static_cast<std::size_t>(b)]; }

    // Device events.
    void onMove(double gameX, double gameY);
    void onButtonDown(MouseButton b);
    void onButtonUp(MouseButton b);
    void onWheel(int delta);

    void update();
    // Buttons released, wheel 0; the position stays.
    void reset();

private:
    void refreshWorldPosition();

    std::array<InputState, 3> buttons_{};
    int pendingWheel_ = 0;
    bool wheelReported_ = false;
};

} // namespace flx
