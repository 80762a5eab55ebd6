/*
 * Couples a text field and two buttons to one clamped number. Button clicks go through stepBy()
 * and typed text through commitField(); a new value from either ends in changeTo(), which stores
 * it and sends the event. setValue() and setRange() store without an event, so the program can
 * call them without reporting a user change. value_ keeps its precision while the field holds only
 * the rounded text.
 */
#include "engine/ui/NumericStepper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Numbers.h"
#include "engine/ui/UIEvent.h"

namespace flx {

namespace {
constexpr double FIELD_WIDTH = 40;

// Sums of steps such as 0.1 + 0.2 land on the decimal value the author sees, not next to it.
double withoutRoundingNoise(double value) {
    // 0.1 + 0.2 gives 0.30000000000000004, which scales to about 300000000, rounds and divides
    // back to 0.3. A value so large that the scaling overflows is returned as it is.
    const double snapped = std::round(value * 1e9) / 1e9;
    return std::isfinite(snapped) ? snapped : value;
}

// The number typed into the field, or NaN for text that is not one.
double parseNumber(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double parsed = std::strtod(begin, &end);
    while (end && *end == ' ') ++end;
    // Text left over after the number, as in "12px", makes the whole text invalid, and so does a
    // number that overflows to infinity, as in "1e999".
    if (end == begin || !end || *end != '\0' || !std::isfinite(parsed)) return std::nan("");
    return parsed;
}
} // namespace

NumericStepper::NumericStepper(double x, double y, double step, double defaultValue, double min, double max,
                               int decimals)
    : Widget(x, y), step_(step), min_(std::min(min, max)), max_(std::max(min, max)),
      decimals_(std::clamp(decimals, 0, 10)) {
    field_ = std::make_shared<InputText>(0, 0, FIELD_WIDTH, "", UIStyle::FONT_SIZE);
    field_->broadcastToUI = false;
    add(field_);
    const int side = static_cast<int>(field_->height);
    plus_ = std::make_shared<Button>(FIELD_WIDTH + 1, 0, "+", [this] { stepBy(1); });
    minus_ = std::make_shared<Button>(FIELD_WIDTH + side + 2, 0, "-", [this] { stepBy(-1); });
    for (const auto& button : {plus_, minus_}) {
        button->resize(side, side);
        button->broadcastToUI = false;
        add(button);
    }
    field_->callback = [this](const std::string&, const std::string& action) {
        if (action == "enter") commitField();
    };
    field_->onFocusLost = [this] { commitField(); };
    setValue(defaultValue);
}

void NumericStepper::setValue(double value) {
    // std::clamp would let NaN through, since comparisons with it are false.
    if (std::isnan(value)) value = min_;
    value_ = std::clamp(value, min_, max_);
    field_->setText(valueText());
}

void NumericStepper::setRange(double min, double max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    setValue(value_);
}

std::string NumericStepper::valueText() const {
    double shown = roundDecimal(value_, decimals_);
    if (shown == 0) shown = 0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals_, shown);
    return text;
}

void NumericStepper::stepBy(double direction) { changeTo(withoutRoundingNoise(value_ + direction * step_)); }

// The typed number takes effect; anything else shows the value again.
void NumericStepper::commitField() {
    const double typed = parseNumber(field_->text());
    // Unedited text must not count as input: a value of 0.126 shown as "0.13" would otherwise
    // become 0.13 on focus loss. This also keeps ENTER followed by focus loss from sending two
    // events.
    if (std::isnan(typed) || field_->text() == valueText()) {
        field_->setText(valueText());
        return;
    }
    changeTo(typed);
}

void NumericStepper::changeTo(double value) {
    setValue(value);
    sendEvent(UIEvent::CHANGE_NUMERIC_STEPPER, value_);
}

} // namespace flx
