/*
 * Draws a bar from two pictures: the empty one is the sprite's own graphic, and a cut-out of the
 * filled one is drawn over it. New values pass through setValue's clamp, filledLength turns the
 * value into pixels, and filledRect places them by direction. The divisions rely on setRange
 * keeping max above min.
 */
#include "engine/graphics/Bar.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/Frame.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"
#include "engine/core/Trace.h"

namespace flx {

namespace {
std::shared_ptr<Graphic> barGraphic(int w, int h, uint32_t fill, bool border, uint32_t borderColor) {
    auto graphic = Graphic::solid(w, h, border ? borderColor : fill);
    if (border) graphic->fillRect(1, 1, w - 2, h - 2, fill);
    return graphic;
}

bool horizontal(FillDirection d) {
    return d == FillDirection::LEFT_TO_RIGHT || d == FillDirection::RIGHT_TO_LEFT ||
           d == FillDirection::HORIZONTAL_INSIDE_OUT;
}
} // namespace

Bar::Bar(double nx, double ny, FillDirection direction, int width, int height, std::function<double()> source,
         double min, double max)
    : Sprite(nx, ny), fillDirection(direction), barWidth_(std::max(width, 1)), barHeight_(std::max(height, 1)),
      source_(std::move(source)) {
    // A rejected range leaves the default 0 to 100 in force, so min_ is usable either way on the
    // next line.
    setRange(min, max);
    value_ = min_;
    createFilledBar(0xFF005100, 0xFF00F400);
}

void Bar::setRange(double min, double max) {
    // Written as a negation so that a NaN bound is rejected too, since comparisons with NaN are
    // false.
    if (!(max > min)) {
        FLX_TRACE("bar range ignored: max " + std::to_string(max) + " is not above min " + std::to_string(min));
        return;
    }
    min_ = min;
    max_ = max;
    setValue(value_);
}

// std::clamp would let a NaN through, and converting that to int in percent is undefined, so NaN
// becomes the minimum.
void Bar::setValue(double value) { value_ = std::isnan(value) ? min_ : std::clamp(value, min_, max_); }

int Bar::percent() const {
    if (value_ >= max_) return 100;
    return static_cast<int>(std::floor((value_ - min_) / range() * 100));
}

void Bar::setPercent(double percent) { setValue(min_ + range() * percent / 100); }

Bar& Bar::createFilledBar(uint32_t emptyColor, uint32_t filledColor, bool showBorder, uint32_t borderColor) {
    loadGraphic(barGraphic(barWidth_, barHeight_, emptyColor, showBorder, borderColor));
    filled_ = barGraphic(barWidth_, barHeight_, filledColor, showBorder, borderColor);
    return *this;
}

int Bar::filledLength() const {
    const int full = horizontal(fillDirection) ? barWidth_ : barHeight_;
    const int divisions = std::max(numDivisions, 1);
    const double fraction = (value_ - min_) / range();
    // With a width of 50, 4 divisions and a fraction of 0.6, a step is 12.5 px; 30 / 12.5
    // truncates to 2 steps, giving 25 px.
    const double step = static_cast<double>(full) / divisions;
    return static_cast<int>(std::lround(static_cast<int>(fraction * full / step) * step));
}

Rect Bar::filledRect() const {
    const double n = filledLength();
    const double w = barWidth_, h = barHeight_;
    switch (fillDirection) {
    case FillDirection::LEFT_TO_RIGHT: return {0, 0, n, h};
    case FillDirection::RIGHT_TO_LEFT: return {w - n, 0, n, h};
    case FillDirection::TOP_TO_BOTTOM: return {0, 0, w, n};
    case FillDirection::BOTTOM_TO_TOP: return {0, h - n, w, n};
    case FillDirection::HORIZONTAL_INSIDE_OUT: return {std::floor((w - n) / 2), 0, n, h};
    case FillDirection::VERTICAL_INSIDE_OUT: return {0, std::floor((h - n) / 2), w, n};
    }
    return {};
}

void Bar::update(double elapsed) {
    if (source_) setValue(source_());
    Sprite::update(elapsed);
}

void Bar::drawOn(Camera& camera) {
    Sprite::drawOn(camera);
    const Rect fill = filledRect();
    if (!filled_ || fill.width <= 0 || fill.height <= 0) return;
    Frame part;
    // Region and offset share the same corner, so the cut-out lands on the matching pixels of the
    // empty picture.
    part.region = fill;
    part.offset = {fill.x, fill.y};
    part.sourceSize = {double(barWidth_), double(barHeight_)};
    drawFrame(camera, filled_, part);
}

} // namespace flx
