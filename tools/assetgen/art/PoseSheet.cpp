#include "art/PoseSheet.h"

#include <algorithm>

namespace assetgen {

std::vector<Canvas> PoseSheet::frames(Offset offset, const std::vector<Rig::Pose>& poses) const {
    // The figure moves by (offset - reference) inside the frame; frames grow to keep it whole.
    const double dx = offset.x - reference_.x;
    const double dy = offset.y - reference_.y;
    const int width = width_ + static_cast<int>(std::max(0.0, dx));
    const int height = height_ + static_cast<int>(std::max(0.0, dy));
    std::vector<Canvas> out;
    out.reserve(poses.size());
    for (std::size_t i = 0; i < poses.size(); ++i) {
        Canvas canvas(width, height);
        if (pixelArt_) cairo_set_antialias(canvas.cr(), CAIRO_ANTIALIAS_NONE);
        if (prop_) prop_(canvas.cr(), footX_ + dx, footY_ + dy, static_cast<int>(i));
        rig_.draw(canvas.cr(), poses[i], footX_ + dx, footY_ + dy, scale_, facingLeft_);
        out.push_back(std::move(canvas));
    }
    return out;
}

} // namespace assetgen
