#pragma once

#include <string>
#include <vector>

namespace flx {

class AnimationController;

// A named run of frame indices played at a fixed rate. `curFrame` counts along `frames`.
class Animation {
public:
    Animation(AnimationController* parent, std::string name, std::vector<int> frames, double frameRate = 30,
              bool looped = true, bool flipX = false, bool flipY = false);

    std::string name;
    std::vector<int> frames;  // indices into the sprite's frame collection; may be edited
    bool looped = true;
    bool flipX = false;  // combined with the sprite's own flip
    bool flipY = false;
    bool reversed = false;
    bool paused = true;
    // A fresh animation counts as finished, so the first play always starts it.
    bool finished = true;

    double frameRate() const { return frameRate_; }
    // Frames per second; 0 stops the animation on the frame it shows.
    void setFrameRate(double fps);
    double delay() const { return delay_; }
    int numFrames() const { return static_cast<int>(frames.size()); }

    int curFrame() const { return curFrame_; }
    // Past the end of a non-looped animation: shows the last frame and finishes.
    void setCurFrame(int frame);
    // The frame collection index shown, or -1 when the animation has no frames.
    int frameIndex() const;

    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart();
    void stop();
    void pause() { paused = true; }
    void resume() { paused = false; }
    void update(double elapsed);

private:
    void advance();

    AnimationController* parent_;
    double frameRate_ = 30;
    double delay_ = 1.0 / 30;
    double timer_ = 0;
    int curFrame_ = 0;
};

} // namespace flx
