#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/UIGroup.h"
#include "engine/ui/Widget.h"

namespace flx {

// A panel with a row of tabs along its top, ordered by tab name. Each tab shows the group of the
// same name (addGroup); only the selected tab's group is drawn and updated. No tab is selected
// until the user or the program picks one. A click on a tab selects it and sends
// "tab_menu_click" (data: the tab's name). Changing the tab takes the focus from a text field and
// closes an open drop-down list.
class TabMenu : public Widget {
public:
    struct Tab {
        std::string name;
        std::string label;
    };

    static constexpr int TAB_HEIGHT = 20;

    // With stretchTabs the tabs share the panel's width, else each is a default button's width.
    explicit TabMenu(std::vector<Tab> tabs, bool stretchTabs = true);

    // The panel below the tabs is width x height, taller where a group's widgets reach lower.
    void resize(int width, int height);
    int panelHeight() const { return static_cast<int>(border_->height); }
    // Puts the group on the panel, under the tabs, at its own position; shown while its tab is selected.
    void addGroup(std::shared_ptr<UIGroup> group);

    // -1 when no tab is selected.
    int selectedTab() const { return selected_; }
    // An index outside the tabs selects none.
    void setSelectedTab(int index);
    // The selected tab's name, empty when none is.
    std::string selectedTabName() const;
    void selectTabByName(const std::string& name);
    const std::vector<Tab>& tabs() const { return tabs_; }

    void update(double elapsed) override;

protected:
    void refreshLook() override;

private:
    void layoutTabs();
    void layoutPanel();
    // How far below the panel's top the group's lowest widget reaches.
    double contentBottom(const UIGroup& group) const;

    std::vector<Tab> tabs_;
    bool stretch_;
    int selected_ = -1;
    int panelWidth_ = 300;
    int requestedHeight_ = 200;
    std::shared_ptr<Sprite> border_;
    std::shared_ptr<Sprite> panel_;
    std::vector<std::shared_ptr<Button>> tabButtons_;
    std::vector<std::shared_ptr<UIGroup>> groups_;
};

} // namespace flx
