/*
 * Builds a three-tab panel and checks tab selection, which tab's widgets take clicks, the panel's
 * height and the loss of focus when a tab is hidden. Each group of widgets belongs to the tab
 * whose name it carries, and its widgets are placed relative to the area below the tab row. Two
 * tabs have a button at the same spot, so one click position shows which tab is active.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/DropDownMenu.h"
#include "engine/ui/InputText.h"
#include "engine/ui/TabMenu.h"
#include "support/WidgetStage.h"

namespace {

using flx::TabMenu;
using flx::UIGroup;
using flx::test::WidgetHarness;

// The button callbacks capture this, so a Panel must not be copied or moved. The Note tab starts
// without a group.
struct Panel {
    WidgetHarness h;
    std::shared_ptr<TabMenu> menu;
    std::shared_ptr<flx::InputText> title;
    int saves = 0;
    int clears = 0;

    Panel() {
        // Given in this order, the tabs end up sorted by name: Note is 0, Section 1 and Song 2.
        // The indices used in the tests follow the sorted order.
        menu = std::make_shared<TabMenu>(
            std::vector<TabMenu::Tab>{{"Song", "Song"}, {"Section", "Section"}, {"Note", "Note"}});
        menu->resize(300, 400);
        menu->x = 300;
        menu->y = 20;
        auto song = std::make_shared<UIGroup>("Song");
        title = std::make_shared<flx::InputText>(10, 10, 70, "Test", 8);
        song->add(title);
        song->add(std::make_shared<flx::Button>(110, 8, "Save", [this] { ++saves; }));
        auto section = std::make_shared<UIGroup>("Section");
        section->add(std::make_shared<flx::Button>(110, 8, "Clear", [this] { ++clears; }));
        menu->addGroup(song);
        menu->addGroup(section);
        menu->scrollFactor = {0, 0};
        h.put(menu);
        h.advance();
    }
    // Button at (110, 8) of a tab: below the tab row, relative to the menu.
    void clickTabButton() { h.clickAt(300 + 150, 20 + TabMenu::TAB_HEIGHT + 18); }
    // Three tabs share the width of 300, so each is 100 wide. Index 2 is clicked at x 550.
    void clickTab(int index) { h.clickAt(300 + index * 100 + 50, 30); }
};

TEST(TabMenuTest, TabsGoByNameAndNoneIsSelectedUntilOneIsPicked) {
    Panel p;
    ASSERT_EQ(p.menu->tabs().size(), 3u);
    EXPECT_EQ(p.menu->tabs()[0].name, "Note");
    EXPECT_EQ(p.menu->tabs()[1].name, "Section");
    EXPECT_EQ(p.menu->tabs()[2].name, "Song");
    EXPECT_EQ(p.menu->selectedTab(), -1);

    p.clickTabButton();  // no tab shown: nothing there takes the click
    // Adding the counters checks both buttons at once.
    EXPECT_EQ(p.saves + p.clears, 0);

    p.clickTab(2);
    EXPECT_EQ(p.menu->selectedTab(), 2);
    ASSERT_EQ(p.h.stage().events.size(), 1u);
    EXPECT_EQ(p.h.stage().events[0].name, "tab_menu_click");
    EXPECT_EQ(std::any_cast<std::string>(p.h.stage().events[0].data), "Song");
    p.clickTabButton();
    EXPECT_EQ(p.saves, 1);

    p.clickTab(1);
    p.clickTabButton();  // the same place on the other tab
    EXPECT_EQ(p.saves, 1);
    EXPECT_EQ(p.clears, 1);
}

TEST(TabMenuTest, TheProgramSelectsTabsByIndexOrName) {
    Panel p;
    p.menu->setSelectedTab(0);
    EXPECT_EQ(p.menu->selectedTabName(), "Note");
    p.menu->setSelectedTab(3);
    // One past the last index clears the selection; it doesn't keep tab 0.
    EXPECT_EQ(p.menu->selectedTab(), -1);
    p.menu->selectTabByName("Section");
    EXPECT_EQ(p.menu->selectedTab(), 1);
    EXPECT_TRUE(p.h.stage().events.empty());  // only clicks are reported
}

TEST(TabMenuTest, ThePanelReachesDownToItsLowestWidget) {
    Panel p;
    EXPECT_EQ(p.menu->panelHeight(), 400);
    auto low = std::make_shared<UIGroup>("Note");
    low->add(std::make_shared<flx::Button>(10, 400, "Low"));
    p.menu->addGroup(low);
    // The button ends at 400 + 20, and 4 pixels of margin follow, which exceeds the 400 set by
    // resize. The height follows a group added later, even when its tab isn't selected.
    EXPECT_EQ(p.menu->panelHeight(), 400 + 20 + 4);
}

TEST(TabMenuTest, ChangingTheTabTakesTheFocusFromATextFieldOnTheHiddenTab) {
    Panel p;
    p.menu->selectTabByName("Song");
    p.h.advance();
    p.h.clickAt(300 + 15, 20 + TabMenu::TAB_HEIGHT + 15);
    ASSERT_TRUE(p.title->hasFocus());
    // The focus is gone as soon as this returns; the check below doesn't advance the harness
    // first.
    p.menu->setSelectedTab(0);
    EXPECT_FALSE(flx::InputText::anyHasFocus());
}

} // namespace
