/*
 * Opens drop-down menus with simulated clicks, picks entries and checks the selection, the
 * callback and the reported event. Row positions are worked out from the menu's own listTop and
 * firstShown, so the same helper works for a list that opens downwards or upwards. Other tests
 * check that an open list keeps clicks from other widgets and that a list too long for the screen
 * can be scrolled.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/CheckBox.h"
#include "engine/ui/DropDownMenu.h"
#include "support/WidgetStage.h"

namespace {

using flx::DropDownMenu;
using flx::test::WidgetHarness;

const std::vector<std::string> characters{"bf", "dad", "gf", "pico"};

// The callback captures this, so a Menu has to stay where it was built and must not be copied or
// moved.
struct Menu {
    WidgetHarness h;
    std::vector<std::string> chosen;
    std::shared_ptr<DropDownMenu> menu;

    explicit Menu(double y = 100) {
        menu = h.put(std::make_shared<DropDownMenu>(10, y, DropDownMenu::makeStrIdLabelArray(characters, true),
                                                    [this](const std::string& id) { chosen.push_back(id); }));
    }
    // Aims at the middle of the 20-pixel-high box. On an open menu the same click closes the list.
    void openIt() { h.clickAt(menu->x + 30, menu->y + 10); }
    // The middle of the list row that shows entry `index`.
    void clickRow(int index) {
        // One pixel of border, 20 pixels a row, then half a row to reach the middle. With the menu
        // at y 100, listTop 20 and nothing scrolled, entry 2 is clicked at 100 + 20 + 1 + 40 + 10
        // = 171. The entry must be among the rows shown.
        const double rowY = menu->y + menu->listTop() + 1 + (index - menu->firstShown()) * 20 + 10;
        h.clickAt(menu->x + 30, rowY);
    }
};

TEST(DropDownMenuTest, EntriesGetIndexOrLabelIds) {
    const auto byIndex = DropDownMenu::makeStrIdLabelArray(characters, true);
    const auto byLabel = DropDownMenu::makeStrIdLabelArray(characters);
    ASSERT_EQ(byIndex.size(), 4u);
    EXPECT_EQ(byIndex[2].id, "2");
    EXPECT_EQ(byIndex[2].label, "gf");
    EXPECT_EQ(byLabel[3].id, "pico");
}

TEST(DropDownMenuTest, ChoosingAnEntryShowsItRunsTheCallbackAndReports) {
    Menu m;
    // Selecting from the program doesn't run the callback: the list of chosen ids below holds just
    // the clicked entry.
    m.menu->setSelectedLabel("dad");
    EXPECT_EQ(m.menu->selectedId(), "1");
    m.openIt();
    ASSERT_TRUE(m.menu->isOpen());
    EXPECT_EQ(m.menu->listTop(), 20);  // right under the box
    m.clickRow(2);
    EXPECT_FALSE(m.menu->isOpen());
    EXPECT_EQ(m.chosen, (std::vector<std::string>{"2"}));
    EXPECT_EQ(m.menu->selectedLabel(), "gf");
    ASSERT_EQ(m.h.stage().events.size(), 1u);
    EXPECT_EQ(m.h.stage().events[0].name, "click_dropdown");
    EXPECT_EQ(std::any_cast<std::string>(m.h.stage().events[0].data), "2");
}

TEST(DropDownMenuTest, TheOpenListTakesThePointerFromWidgetsUnderAndAroundIt) {
    Menu m;
    auto under = m.h.put(std::make_shared<flx::CheckBox>(10, 150, "under the list", 100));
    auto beside = m.h.put(std::make_shared<flx::CheckBox>(300, 300, "elsewhere", 100));
    m.openIt();
    m.clickRow(2);  // lies over the check box
    EXPECT_FALSE(under->checked());
    EXPECT_EQ(m.chosen.size(), 1u);

    m.openIt();
    m.h.clickAt(305, 305);  // a click elsewhere only closes the list
    EXPECT_FALSE(m.menu->isOpen());
    EXPECT_FALSE(beside->checked());
    EXPECT_EQ(m.chosen.size(), 1u);
    m.h.clickAt(305, 305);  // and then widgets take clicks again
    EXPECT_TRUE(beside->checked());

    // A quick tap that closes the list reaches nothing else either.
    m.openIt();
    m.h.moveMouse(305, 305);
    m.h.mouseDown();
    m.h.mouseUp();
    m.h.advance(2);
    EXPECT_FALSE(m.menu->isOpen());
    // The box was already checked, so a tap that leaked through would have unchecked it.
    EXPECT_TRUE(beside->checked());

    m.openIt();
    m.openIt();  // the box again closes it
    EXPECT_FALSE(m.menu->isOpen());
    EXPECT_EQ(m.chosen.size(), 1u);
}

TEST(DropDownMenuTest, TheListStaysOnScreen) {
    Menu low(440);  // 480 high screen: no room below
    low.openIt();
    EXPECT_EQ(low.menu->shownRows(), 4);
    // Four rows and two border pixels make 82. Below the box the list would end at 440 + 20 + 82 =
    // 542, so it opens upwards and covers y 358 to 440.
    EXPECT_EQ(low.menu->listTop(), -(4 * 20 + 2));
    low.clickRow(0);
    EXPECT_EQ(low.chosen, (std::vector<std::string>{"0"}));

    WidgetHarness h;
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) many.push_back("character " + std::to_string(i));
    std::vector<std::string> chosen;
    auto tall = h.put(std::make_shared<DropDownMenu>(10, 200, DropDownMenu::makeStrIdLabelArray(many, true),
                                                     [&](const std::string& id) { chosen.push_back(id); }));
    h.clickAt(40, 210);
    ASSERT_TRUE(tall->isOpen());
    // Integer division gives 23 rows, or 462 pixels with the border. Neither side of a box at y
    // 200 has that much room, so the list may cover the box.
    EXPECT_EQ(tall->shownRows(), (480 - 2) / 20);
    EXPECT_GE(tall->y + tall->listTop(), 0);
    EXPECT_LE(tall->y + tall->listTop() + tall->shownRows() * 20 + 2, 480);
    // A 462-pixel list on a 480-pixel screen starts at y 18 at the latest, so this point lies
    // inside it.
    h.moveMouse(40, 240);
    h.wheel(-5);  // towards the user: further down the list
    h.advance();
    // One row per wheel notch. The last possible first row is 40 - 23 = 17, so 5 isn't clamped.
    EXPECT_EQ(tall->firstShown(), 5);
    h.clickAt(40, tall->y + tall->listTop() + 1 + 10);
    EXPECT_EQ(chosen, (std::vector<std::string>{"5"}));
}

} // namespace
