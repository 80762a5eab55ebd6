#pragma once

#include <functional>
#include <vector>

#include "art/Atlas.h"
#include "art/Canvas.h"
#include "art/Rig.h"

namespace assetgen {

// A character atlas in the making: every frame is the reference frame (the first animation's size)
// with the figure moved by the animation's draw offset minus the reference offset, so the offsets
// the game applies keep the figure in place.
class PoseSheet {
public:
    struct Offset {
        double x = 0, y = 0;
    };
    using Prop = std::function<void(cairo_t*, double footX, double footY, int frame)>;

    PoseSheet(const Rig& rig, double scale, bool facingLeft, int width, int height, double footX,
              double footY, Offset reference)
        : rig_(rig), scale_(scale), facingLeft_(facingLeft), width_(width), height_(height), footX_(footX),
          footY_(footY), reference_(reference) {}

    void setProp(Prop prop) { prop_ = std::move(prop); }
    void setPixelArt(bool on) { pixelArt_ = on; }
    // Frames stored at this fraction of their shown size (see Canvas), for an atlas the game never
    // shows larger than that.
    void setStoredScale(double scale) { storedScale_ = scale; }

    // The frames of one animation, drawn as the atlas stores them.
    Atlas::FrameSource frames(Offset offset, const std::vector<Rig::Pose>& poses) const;

    bool facingLeft() const { return facingLeft_; }

private:
    const Rig& rig_;
    double scale_;
    bool facingLeft_;
    int width_, height_;
    double footX_, footY_;
    Offset reference_;
    Prop prop_;
    bool pixelArt_ = false;
    double storedScale_ = 1;
};

} // namespace assetgen
