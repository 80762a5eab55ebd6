/*
 * Checks a number field with plus and minus buttons: clamping to a range, display at a fixed
 * number of decimals, and the event sent for a change by the user. The helpers click a button's
 * middle and gather the values from the stage's change events. Typed text is committed on Enter or
 * when the field loses the focus, so those tests click elsewhere to finish an edit.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/ui/NumericStepper.h"
#include "support/WidgetStage.h"

namespace {

using flx::NumericStepper;
using flx::test::WidgetHarness;

// any_cast throws unless the data is exactly a double, so this also checks the event's type.
std::vector<double> stepperValues(WidgetHarness& h) {
    std::vector<double> values;
    for (const auto& e : h.stage().events) {
        if (e.name == "change_numeric_stepper") values.push_back(std::any_cast<double>(e.data));
    }
    return values;
}

void clickButton(WidgetHarness& h, flx::Button& button) {
    h.clickAt(button.x + button.width / 2, button.y + button.height / 2);
}

TEST(NumericStepperTest, KeepsItsValueInRangeAndShowsItAtItsDecimals) {
    // The stored and shown values are kept apart because the decimals affect the text alone: 0.1
    // with no decimals stays 0.1 but reads "0".
    struct Case {
        double min, max;
        int decimals;
        double set;
        double stored;
        const char* shown;
    };
    // Halves round away from zero in the text, so 2.25 reads "2.3" and 62.5 reads "63", where
    // rounding to even would give "2.2" and "62". A small negative such as -0.2 reads "0", without
    // a minus sign.
    const Case cases[] = {
        {0, 999, 0, 0.1, 0.1, "0"},       {1, 5000, 1, 150, 150, "150.0"}, {0.1, 10, 1, 2.25, 2.25, "2.3"},
        {0, 999, 0, -5, 0, "0"},           {0, 999, 0, 1e6, 999, "999"},    {-999, 999, 0, -0.2, -0.2, "0"},
        {0, 1600, 0, 62.5, 62.5, "63"},
    };
    WidgetHarness h;  // fonts for the field
    for (const Case& c : cases) {
        // After the position come the step, the starting value, the bounds and the decimals. Some
        // cases start below their minimum.
        NumericStepper stepper(0, 0, 1, 0, c.min, c.max, c.decimals);
        stepper.setValue(c.set);
        EXPECT_DOUBLE_EQ(stepper.value(), c.stored) << c.set;
        EXPECT_EQ(stepper.field().text(), c.shown) << c.set;
    }
    NumericStepper narrowed(0, 0, 1, 50, 0, 100, 0);
    // Narrowing the range pulls the current 50 down to the new maximum.
    narrowed.setRange(0, 10);
    EXPECT_EQ(narrowed.value(), 10);
}

TEST(NumericStepperTest, ButtonsStepWithinTheBoundsAndReportEveryChange) {
    WidgetHarness h;
    auto stepper = h.put(std::make_shared<NumericStepper>(10, 10, 4, 8, 0, 12, 0));
    stepper->name = "section_length";
    clickButton(h, stepper->plusButton());
    clickButton(h, stepper->plusButton());  // 16 is past the maximum
    clickButton(h, stepper->minusButton());
    // The second click is clamped from 16 to 12 and changes nothing, yet it is reported too.
    EXPECT_EQ(stepperValues(h), (std::vector<double>{12, 12, 8}));
    EXPECT_EQ(stepper->field().text(), "8");
    EXPECT_EQ(h.stage().events.at(0).sender, stepper.get());
    EXPECT_EQ(h.stage().eventNames(), (std::vector<std::string>(3, "change_numeric_stepper")));
}

TEST(NumericStepperTest, TenthStepsAddUpToTheDecimalTheAuthorSees) {
    WidgetHarness h;
    auto stepper = h.put(std::make_shared<NumericStepper>(10, 10, 0.1, 1, 0.1, 10, 1));
    for (int i = 0; i < 10; ++i) clickButton(h, stepper->plusButton());
    // An exact comparison: adding 0.1 to 1 ten times in plain doubles ends near 2.000000000000001,
    // so the stepper has to remove the drift as it steps.
    EXPECT_EQ(stepper->value(), 2.0);
    EXPECT_EQ(stepper->field().text(), "2.0");
}

TEST(NumericStepperTest, ATypedNumberTakesEffectOnEnterOrWhenTheFieldIsLeft) {
    WidgetHarness h;
    auto stepper = h.put(std::make_shared<NumericStepper>(10, 10, 1, 150, 1, 999, 0));
    const auto retype = [&](const std::string& text) {
        h.clickAt(15, 15);
        // The click may put the caret among the digits. From the end, four backspaces clear the
        // three digits used here, and the spare one does nothing.
        h.tap(flx::KeyCode::END);
        for (int i = 0; i < 4; ++i) h.tap(flx::KeyCode::BACKSPACE), h.advance();
        h.typeText(text);
        h.advance();
    };
    retype("120");
    h.tap(flx::KeyCode::ENTER);
    h.advance();
    EXPECT_EQ(stepper->value(), 120);

    retype("4000");
    h.clickAt(300, 300);  // leaving the field commits, clamped
    EXPECT_EQ(stepper->value(), 999);
    EXPECT_EQ(stepper->field().text(), "999");

    retype("fast");
    h.clickAt(300, 300);  // not a number: the value comes back
    EXPECT_EQ(stepper->value(), 999);
    EXPECT_EQ(stepper->field().text(), "999");

    h.clickAt(15, 15);
    h.clickAt(300, 300);  // left unchanged: no event
    // Just the two real changes are reported; the rejected text and the untouched field add
    // nothing.
    EXPECT_EQ(stepperValues(h), (std::vector<double>{120, 999}));
}

TEST(NumericStepperTest, AValueTheHandlerSetsIsShown) {
    WidgetHarness h;
    auto stepper = h.put(std::make_shared<NumericStepper>(10, 10, 4, 4, 0, 999, 0));
    h.stage().onEvent = [&](const auto&) {
        if (stepper->value() <= 4) stepper->setValue(4);
    };
    clickButton(h, stepper->minusButton());
    // The step from 4 to 0 is reported once. The handler's own setValue sends no event, so it
    // doesn't call itself again.
    EXPECT_EQ(stepperValues(h), (std::vector<double>{0}));
    EXPECT_EQ(stepper->value(), 4);
    EXPECT_EQ(stepper->field().text(), "4");
}

} // namespace
