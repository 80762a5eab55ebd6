/*
 * Completes a transition's settings and formats rectangles as text.
 */
#include "engine/game/TransitionData.h"

#include "engine/G.h"
#include "engine/core/Numbers.h"

namespace flx {

TransitionData::TransitionData(TransitionType type, uint32_t color, double duration, Point direction,
                               TransitionTileData tileData, Rect region)
    : type(type), color(color), duration(duration), direction(direction), tileData(std::move(tileData)),
      region(region) {
    // One non-positive side replaces the whole region, position included: {50, 50, 0, 100} becomes
    // {0, 0, G::width, G::height}.
    if (region.width <= 0 || region.height <= 0) this->region = {0, 0, double(G::width), double(G::height)};
}

std::string rectText(const Rect& rect) {
    return "(x: " + toText(rect.x) + " | y: " + toText(rect.y) + " | w: " + toText(rect.width) +
           " | h: " + toText(rect.height) + ")";
}

} // namespace flx
