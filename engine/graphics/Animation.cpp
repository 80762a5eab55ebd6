/*
 * Moves a position along a list of frame indices and reports shown frames and the end of the run
 * to the parent controller. update() turns elapsed time into calls to advance(), while play() and
 * setCurFrame() set the position directly.
 */
#include "engine/graphics/Animation.h"

#include <algorithm>

#include "engine/graphics/AnimationController.h"

namespace flx {

Animation::Animation(AnimationController* parent, std::string n, std::vector<int> f, double fps, bool loop,
                     bool fx, bool fy)
    : name(std::move(n)), frames(std::move(f)), looped(loop), flipX(fx), flipY(fy), parent_(parent) {
    setFrameRate(fps);
}

void Animation::setFrameRate(double fps) {
    frameRate_ = fps;
    delay_ = fps > 0 ? 1.0 / fps : 0;
}

int Animation::frameIndex() const {
    if (frames.empty()) return -1;
    // The list may have been shortened since curFrame_ was set, hence the clamp.
    return frames[static_cast<size_t>(std::clamp(curFrame_, 0, numFrames() - 1))];
}

void Animation::setCurFrame(int frame) {
    if (!looped && frame > numFrames() - 1) {
        const bool wasFinished = finished;
        finished = true;
        curFrame_ = std::max(numFrames() - 1, 0);
        if (parent_) parent_->onFrameShown(*this);
        // Reported only on the change to finished; asking again just shows the last frame again.
        if (!wasFinished && parent_) parent_->onFinished(*this);
        return;
    }
    // A looped animation is clamped here, not wrapped: with 4 frames, 6 shows frame 3.
    curFrame_ = std::clamp(frame, 0, std::max(numFrames() - 1, 0));
    if (parent_) parent_->onFrameShown(*this);
}

void Animation::play(bool force, bool playReversed, int frame) {
    if (!force && !finished && reversed == playReversed) {
        paused = false;
        return;
    }
    reversed = playReversed;
    paused = false;
    timer_ = 0;
    // Without a delay update() never advances, so the run ends in this call, on its starting
    // frame.
    finished = delay_ == 0;
    const int last = std::max(numFrames() - 1, 0);
    frame = std::clamp(frame, 0, last);
    // Reversed, the start counts from the end: with 5 frames, frame 1 starts at 4 - 1 = 3.
    curFrame_ = reversed ? last - frame : frame;
    if (parent_) parent_->onFrameShown(*this);
    if (finished && parent_) parent_->onFinished(*this);
}

void Animation::restart() { play(true, reversed); }

void Animation::stop() {
    finished = true;
    paused = true;
}

// Strictly more than one delay must have passed for each step.
void Animation::update(double elapsed) {
    if (delay_ == 0 || finished || paused) return;
    timer_ += elapsed;
    // At 10 fps an update of 0.25 advances twice and leaves about 0.05 on the timer.
    while (timer_ > delay_ && !finished) {
        timer_ -= delay_;
        advance();
    }
}

void Animation::advance() {
    const int last = numFrames() - 1;
    if (!reversed) {
        if (curFrame_ < last || looped) {
            curFrame_ = curFrame_ < last ? curFrame_ + 1 : 0;
            if (parent_) parent_->onFrameShown(*this);
        } else {
            // The end comes one delay after the last frame was shown, not together with it.
            finished = true;
            if (parent_) parent_->onFinished(*this);
        }
        return;
    }
    if (curFrame_ > 0 || looped) {
        curFrame_ = curFrame_ > 0 ? curFrame_ - 1 : last;
        if (parent_) parent_->onFrameShown(*this);
    } else {
        finished = true;
        if (parent_) parent_->onFinished(*this);
    }
}

} // namespace flx
