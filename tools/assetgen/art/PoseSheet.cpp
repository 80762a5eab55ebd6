/*
 * Turns a list of poses into atlas frames made one at a time by index, each on its own canvas with
 * the feet shifted by the offset difference.
 */
#include "art/PoseSheet.h"

#include <algorithm>

namespace assetgen {

Atlas::FrameSource PoseSheet::frames(Offset offset, const std::vector<Rig::Pose>& poses) const {
    // The figure moves by (offset - reference) inside the frame; frames grow to keep it whole.
    const double dx = offset.x - reference_.x;
    const double dy = offset.y - reference_.y;
    const int width = width_ + static_cast<int>(std::max(0.0, dx));
    const int height = height_ + static_cast<int>(std::max(0.0, dy));
    // The callback copies the poses but holds only a pointer to this sheet, so the sheet must
    // outlive the returned source.
    return {poses.size(), [this, poses, dx, dy, width, height](std::size_t i) {
                Canvas canvas(width, height, storedScale_);
                if (pixelArt_) cairo_set_antialias(canvas.cr(), CAIRO_ANTIALIAS_NONE);
                if (prop_) prop_(canvas.cr(), footX_ + dx, footY_ + dy, static_cast<int>(i));
                rig_.draw(canvas.cr(), poses[i], footX_ + dx, footY_ + dy, scale_, facingLeft_);
                return canvas;
            }};
}

} // namespace assetgen
