#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/graphics/Sprite.h"

namespace flx {

enum class FillDirection {
    LEFT_TO_RIGHT,
    RIGHT_TO_LEFT,
    TOP_TO_BOTTOM,
    BOTTOM_TO_TOP,
    HORIZONTAL_INSIDE_OUT,
    VERTICAL_INSIDE_OUT
};

// A bar that fills in proportion to a value in [min, max]. With a source it reads the value during
// its own update, so it shows what the source held when the bar's turn came in the update order.
class Bar : public Sprite {
public:
    Bar(double x = 0, double y = 0, FillDirection direction = FillDirection::LEFT_TO_RIGHT, int width = 100,
        int height = 10, std::function<double()> source = {}, double min = 0, double max = 100);

    FillDirection fillDirection;
    // Steps the filled part is quantised to.
    int numDivisions = 100;

    void setSource(std::function<double()> source) { source_ = std::move(source); }
    double min() const { return min_; }
    double max() const { return max_; }
    double range() const { return max_ - min_; }
    // Ignored (one trace line) unless max > min; the value is clamped into the new range.
    void setRange(double min, double max);

    double value() const { return value_; }
    // Clamped to [min, max].
    void setValue(double value);
    // floor((value - min) / range x 100): whole percents.
    int percent() const;
    void setPercent(double percent);

    // Two solid pictures, optionally framed by a 1 px border.
    Bar& createFilledBar(uint32_t emptyColor, uint32_t filledColor, bool showBorder = false,
                         uint32_t borderColor = 0xFFFFFFFF);
    // Pixels of the filled part along the fill direction.
    int filledLength() const;

    void update(double elapsed) override;

protected:
    void drawOn(Camera& camera) override;

private:
    Rect filledRect() const;

    int barWidth_;
    int barHeight_;
    std::function<double()> source_;
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
    std::shared_ptr<Graphic> filled_;
};

} // namespace flx
