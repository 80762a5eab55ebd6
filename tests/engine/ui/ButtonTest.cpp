/*
 * Drives buttons and check boxes with simulated mouse input and checks when a click counts. Each
 * test puts widgets on a harness stage, moves and presses the mouse, and advances the harness so
 * that the widgets handle the input. Results are read from callbacks, from widget state and from
 * the events the stage has recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "support/WidgetStage.h"

namespace {

using flx::test::WidgetHarness;

TEST(ButtonTest, ActsOnAReleaseOverThePressedButtonThenReports) {
    WidgetHarness h;
    std::vector<std::string> order;
    auto button = h.put(std::make_shared<flx::Button>(10, 10, "Save", [&] { order.push_back("onClick"); }));
    // Callback and event write to the same list, so their relative order can be compared.
    h.stage().onEvent = [&](const auto& e) { order.push_back(e.name); };
    // Placed at (10, 10), the button covers x 10 to 90 and y 10 to 30, so the click at (50, 20)
    // lands in its middle.
    EXPECT_EQ(button->width, 80);
    EXPECT_EQ(button->height, 20);

    h.clickAt(50, 20);
    EXPECT_EQ(order, (std::vector<std::string>{"onClick", "click_button"}));
    EXPECT_EQ(h.stage().events.at(0).sender, button.get());

    // Pressed on the button but released elsewhere, or pressed elsewhere and released on it: no click.
    const auto drag = [&](double fromX, double fromY, double toX, double toY) {
        h.moveMouse(fromX, fromY);
        h.mouseDown();
        // Advancing here lets the button see the press and the release in separate steps.
        h.advance();
        h.moveMouse(toX, toY);
        h.mouseUp();
        h.advance(2);
    };
    drag(50, 20, 200, 200);
    drag(200, 200, 50, 20);
    // Still the two entries from the first click; neither drag added one.
    EXPECT_EQ(order.size(), 2u);
}

TEST(ButtonTest, ATapWhosePressAndReleaseArriveTogetherStillClicks) {
    WidgetHarness h;
    int clicks = 0;
    h.put(std::make_shared<flx::Button>(10, 10, "Tap", [&] { ++clicks; }));
    auto box = h.put(std::make_shared<flx::CheckBox>(10, 100, "Tap", 100));
    const auto tap = [&](double x, double y) {
        h.moveMouse(x, y);
        // No advance comes between press and release, so both are waiting when the widgets are
        // next updated.
        h.mouseDown();
        h.mouseUp();
        h.advance(2);
    };
    tap(50, 20);
    tap(15, 105);
    tap(300, 300);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box->checked());
}

TEST(ButtonTest, AFixedPanelTakesClicksAtItsScreenPlaceWhateverTheCameraScroll) {
    WidgetHarness h;
    int clicks = 0;
    auto button = h.put(std::make_shared<flx::Button>(100, 100, "Fixed", [&] { ++clicks; }));
    // A zero factor takes the camera's scroll out of the button's position: it stays at x 100 to
    // 180, y 100 to 120, with (140, 110) in its middle.
    button->scrollFactor = {0, 0};
    flx::G::camera->scroll = {500, -300};
    h.clickAt(140, 110);
    EXPECT_EQ(clicks, 1);
    h.clickAt(640 - 500 + 40, 110 + 300);  // where it would be if it scrolled with the world
    EXPECT_EQ(clicks, 1);
}

TEST(CheckBoxTest, AClickOnBoxOrLabelTogglesRunsTheCallbackThenReports) {
    WidgetHarness h;
    auto box = h.put(std::make_shared<flx::CheckBox>(10, 10, "Must hit section", 100));
    std::vector<bool> seenByCallback;
    // Reading the state inside the callback shows that the box has already flipped when the
    // callback runs.
    box->callback = [&] { seenByCallback.push_back(box->checked()); };
    EXPECT_EQ(box->getLabel().text(), "Must hit section");
    EXPECT_FALSE(box->checked());

    h.clickAt(15, 15);  // the box
    h.clickAt(box->x + box->width - 5, 15);  // the label's end
    EXPECT_EQ(seenByCallback, (std::vector<bool>{true, false}));
    ASSERT_EQ(h.stage().events.size(), 2u);
    EXPECT_EQ(h.stage().events[0].name, "click_check_box");
    // The event carries the new state. any_cast throws unless the stored type is exactly bool.
    EXPECT_TRUE(std::any_cast<bool>(h.stage().events[0].data));
    EXPECT_FALSE(std::any_cast<bool>(h.stage().events[1].data));

    box->setChecked(true);  // set by the program: no callback, no event
    h.advance();
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(seenByCallback.size(), 2u);
    EXPECT_EQ(h.stage().events.size(), 2u);
}

TEST(CheckBoxTest, ALongLabelWrapsWithinItsWidthAndStillTakesClicks) {
    WidgetHarness h;
    auto box = h.put(std::make_shared<flx::CheckBox>(10, 200, "Mute Instrumental (in editor)", 100));
    // Checked first, so that the click below is known to test a wrapped label.
    EXPECT_GT(box->getLabel().lineCount(), 1);
    h.clickAt(box->getLabel().x + 10, box->y + box->height - 3);  // on the second line
    EXPECT_TRUE(box->checked());
}

} // namespace
