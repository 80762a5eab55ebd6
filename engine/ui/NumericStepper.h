#pragma once

#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputText.h"
#include "engine/ui/Widget.h"

namespace flx {

// A number field with + and - buttons. The value always lies within [min, max] (a value set
// outside stores the nearest bound) and the field shows it rounded to `decimals` places. The
// buttons move it by `step`; a number typed into the field takes effect on ENTER or when the field
// loses the focus (text that is no number puts the value back). Each change the user makes sends
// "change_numeric_stepper" (data: the new value).
class NumericStepper : public Widget {
public:
    NumericStepper(double x = 0, double y = 0, double step = 1, double defaultValue = 0, double min = -999,
                   double max = 999, int decimals = 0);

    double value() const { return value_; }
    void setValue(double value);
    double step() const { return step_; }
    void setStep(double step) { step_ = step; }
    double min() const { return min_; }
    double max() const { return max_; }
    // Changing a bound brings the value back within it.
    void setRange(double min, double max);
    int decimals() const { return decimals_; }

    // The value as the field shows it.
    std::string valueText() const;

    InputText& field() { return *field_; }
    Button& plusButton() { return *plus_; }
    Button& minusButton() { return *minus_; }

private:
    void stepBy(double direction);
    void commitField();
    void changeTo(double value);

    double value_ = 0;
    double step_;
    double min_;
    double max_;
    int decimals_;
    std::shared_ptr<InputText> field_;
    std::shared_ptr<Button> plus_;
    std::shared_ptr<Button> minus_;
};

} // namespace flx
