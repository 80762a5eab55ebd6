#pragma once

#include <cstdint>
#include <deque>
#include <memory>

namespace flx {

class Camera;
class Text;

// The frame-rate counter drawn over the game: "FPS: n", where n is the number of frames drawn in
// the last second of game time (so it follows the engine's clock, and tests control it).
class FpsCounter {
public:
    FpsCounter(double x, double y, uint32_t argb);
    ~FpsCounter();

    bool visible = true;

    // Records one drawn frame at the game's current time (ms) and updates the text.
    void frameDrawn(std::int64_t nowMs);
    // Frames whose time stamps lie within the last 1000 ms.
    int currentFPS() const { return static_cast<int>(stamps_.size()); }
    void setColor(uint32_t argb);
    uint32_t color() const { return color_; }

    // Counts the frame at G::game's time and, when visible, draws the text over everything.
    void draw();

private:
    std::deque<std::int64_t> stamps_;
    uint32_t color_;
    std::shared_ptr<Text> text_;
    std::shared_ptr<Camera> screen_;
};

} // namespace flx
