/*
 * Shows one tab's widgets at a time under a row of tab buttons. A click or a call from the program
 * ends in setSelectedTab(), and refreshLook() turns the selection into the visible and active
 * flags of the groups. tabs_ and tabButtons_ run in parallel, so selected_ indexes both, while
 * groups are matched by name. Adding a group or resizing measures the groups again, since the
 * panel grows to hold them.
 */
#include "engine/ui/TabMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/DropDownMenu.h"
#include "engine/ui/InputText.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIStyle.h"

namespace flx {

TabMenu::TabMenu(std::vector<Tab> tabs, bool stretchTabs) : tabs_(std::move(tabs)), stretch_(stretchTabs) {
    // Sorted before the buttons are made, because each button keeps its index into tabs_. Tabs
    // with equal names keep their given order.
    std::stable_sort(tabs_.begin(), tabs_.end(), [](const Tab& a, const Tab& b) { return a.name < b.name; });
    border_ = addRect(0, TAB_HEIGHT, panelWidth_, requestedHeight_, UIStyle::BORDER);
    panel_ = addRect(1, TAB_HEIGHT + 1, panelWidth_ - 2, requestedHeight_ - 2, UIStyle::PANEL);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const int index = static_cast<int>(i);
        auto button = std::make_shared<Button>(0, 0, tabs_[i].label, [this, index] {
            setSelectedTab(index);
            sendEvent(UIEvent::TAB_MENU_CLICK, tabs_[static_cast<std::size_t>(index)].name);
        });
        button->broadcastToUI = false;
        button->faceColor = UIStyle::TAB_IDLE;
        add(button);
        tabButtons_.push_back(button);
    }
    layoutTabs();
}

void TabMenu::resize(int width, int height) {
    panelWidth_ = std::max(2, width);
    requestedHeight_ = std::max(2, height);
    layoutPanel();
    layoutTabs();
}

double TabMenu::contentBottom(const UIGroup& group) const {
    double bottom = 0;
    for (const auto& widget : group.group.members) {
        if (widget) bottom = std::max(bottom, widget->y + widget->height - border_->y);
    }
    return bottom;
}

// A widget placed at the panel's lower edge stays on the panel, where its label can be read.
void TabMenu::layoutPanel() {
    sync();
    constexpr int MARGIN = 4;
    // Starts from the requested height, not the current one, so the panel can shrink again. With
    // 200 requested, content reaching 210.5 below the panel's top gives 211 + 4 = 215.
    double height = requestedHeight_;
    for (const auto& group : groups_) {
        group->sync();
        height = std::max(height, std::ceil(contentBottom(*group)) + MARGIN);
    }
    border_->makeGraphic(panelWidth_, static_cast<int>(height), UIStyle::BORDER);
    panel_->makeGraphic(panelWidth_ - 2, static_cast<int>(height) - 2, UIStyle::PANEL);
    sync();
}

void TabMenu::layoutTabs() {
    const int count = static_cast<int>(tabButtons_.size());
    if (count == 0) return;
    // Seven stretched tabs on a panel 300 wide get 300 / 7 = 42 each, and the last one 300 - 252 =
    // 48.
    const int tabWidth = stretch_ ? panelWidth_ / count : UIStyle::BUTTON_WIDTH;
    for (int i = 0; i < count; ++i) {
        Button& button = *tabButtons_[static_cast<std::size_t>(i)];
        // The last stretched tab takes what the division left over.
        const int width = stretch_ && i == count - 1 ? panelWidth_ - tabWidth * (count - 1) : tabWidth;
        button.resize(width, TAB_HEIGHT);
        button.setPosition(x + i * tabWidth, y);
    }
}

void TabMenu::addGroup(std::shared_ptr<UIGroup> group) {
    if (!group) return;
    group->y += TAB_HEIGHT;
    add(group);
    groups_.push_back(group);
    layoutPanel();
    refreshLook();
}

void TabMenu::setSelectedTab(int index) {
    if (index < 0 || index >= static_cast<int>(tabs_.size())) index = -1;
    if (index != selected_) {
        // Done while the old tab is still selected: losing the focus runs the field's onFocusLost,
        // through which a stepper commits its typed number. Picking the current tab again leaves
        // focus and list alone.
        if (InputText* field = InputText::focused()) field->setFocus(false);
        DropDownMenu::closeOpenMenu();
    }
    selected_ = index;
    refreshLook();
}

std::string TabMenu::selectedTabName() const {
    return selected_ < 0 ? std::string() : tabs_[static_cast<std::size_t>(selected_)].name;
}

void TabMenu::selectTabByName(const std::string& name) {
    const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const Tab& t) { return t.name == name; });
    setSelectedTab(it == tabs_.end() ? -1 : static_cast<int>(it - tabs_.begin()));
}

void TabMenu::update(double elapsed) {
    sync();
    // The flags must be right before the base class updates the members, or a group whose tab is
    // not selected could still run in this frame.
    refreshLook();
    Widget::update(elapsed);
}

void TabMenu::refreshLook() {
    const std::string current = selectedTabName();
    for (const auto& group : groups_) {
        // Without the empty check, a group that has no name would match and show while no tab is
        // selected.
        const bool shown = !current.empty() && group->name == current;
        group->visible = visible && shown;
        group->active = active && shown;
    }
    for (std::size_t i = 0; i < tabButtons_.size(); ++i) tabButtons_[i]->toggled = static_cast<int>(i) == selected_;
}

} // namespace flx
