/*
 * Paints a linear colour gradient into a new graphic, one solid band at a time, and can wrap it in
 * a sprite. The rotation picks the axis and direction, and each band takes the colour found at its
 * centre.
 */
#include "engine/graphics/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Color.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"

namespace flx {

namespace {
// The colour at a position in [0, 1] along the evenly spaced colours.
uint32_t colorAt(const std::vector<uint32_t>& colors, double position, bool interpolate) {
    // The list must not be empty; a single colour has no neighbour to blend with.
    if (colors.size() == 1) return colors.front();
    const double scaled = std::clamp(position, 0.0, 1.0) * static_cast<double>(colors.size() - 1);
    if (!interpolate) return colors[static_cast<size_t>(std::lround(scaled))];
    // The cap keeps index + 1 in range at the far end: with three colours, position 1 scales to 2,
    // giving index 1 and fraction 1.
    const size_t index = std::min(static_cast<size_t>(scaled), colors.size() - 2);
    return Color::interpolate(colors[index], colors[index + 1], scaled - static_cast<double>(index));
}
} // namespace

std::shared_ptr<Graphic> Gradient::createGradientGraphic(int width, int height, const std::vector<uint32_t>& colors,
                                                         int chunkSize, int rotation, bool interpolate) {
    auto graphic = Graphic::blank(width, height);
    if (colors.empty()) return graphic;
    // Brings negative angles into 0 to 359, so -90 becomes 270; angles other than 90, 180 and 270
    // act as 0.
    const int turn = ((rotation % 360) + 360) % 360;
    const bool vertical = turn == 90 || turn == 270;
    const bool reversed = turn == 180 || turn == 270;
    const int length = vertical ? graphic->height() : graphic->width();
    const int chunk = std::max(chunkSize, 1);
    for (int start = 0; start < length; start += chunk) {
        // The last band may be shorter: length 10 in chunks of 4 gives bands of 4, 4 and 2,
        // centred at 0.2, 0.6 and 0.9.
        const int band = std::min(chunk, length - start);
        double position = (start + band * 0.5) / length;
        if (reversed) position = 1 - position;
        const uint32_t color = colorAt(colors, position, interpolate);
        if (vertical) {
            graphic->fillRect(0, start, graphic->width(), band, color);
        } else {
            graphic->fillRect(start, 0, band, graphic->height(), color);
        }
    }
    return graphic;
}

std::shared_ptr<Sprite> Gradient::createGradientSprite(int width, int height, const std::vector<uint32_t>& colors,
                                                       int chunkSize, int rotation, bool interpolate) {
    auto sprite = std::make_shared<Sprite>();
    sprite->loadGraphic(createGradientGraphic(width, height, colors, chunkSize, rotation, interpolate));
    return sprite;
}

} // namespace flx
