#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/Text.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Widget.h"

namespace flx {

// One entry of a drop-down list: the id handed to the callback and the label shown.
struct StrIdLabel {
    std::string id;
    std::string label;
};

// A box showing the chosen entry; a click opens the list of entries below it (above it, or as many
// as fit with the wheel scrolling the rest, when the screen has no room below), always on screen.
// Choosing an entry closes the list, shows it, runs callback(id) and sends "click_dropdown" (data:
// the id). A press anywhere else closes the list and does nothing more; while the list is open no
// other widget takes the pointer.
class DropDownMenu : public Widget {
public:
    DropDownMenu(double x, double y, std::vector<StrIdLabel> items, std::function<void(const std::string&)> callback = {});
    ~DropDownMenu() override;

    // Entries for the labels: ids "0", "1", ... with useIndexID, else the labels themselves.
    static std::vector<StrIdLabel> makeStrIdLabelArray(const std::vector<std::string>& labels, bool useIndexID = false);

    std::function<void(const std::string& id)> callback;

    const std::vector<StrIdLabel>& items() const { return items_; }
    const std::string& selectedLabel() const { return selectedLabel_; }
    // Shows a label (also one that is not in the list); the id follows when the label is listed.
    void setSelectedLabel(const std::string& label);
    const std::string& selectedId() const { return selectedId_; }
    void setSelectedId(const std::string& id);

    bool isOpen() const { return open_; }
    void open();
    void close();
    // Closes whichever list is open.
    static void closeOpenMenu();

    // Rows of the open list that are on screen, the first entry they show, and the list's top
    // relative to the box.
    int shownRows() const { return shownRows_; }
    int firstShown() const { return firstShown_; }
    double listTop() const { return listTop_; }

    void update(double elapsed) override;
    void destroy() override;

protected:
    void refreshLook() override;

private:
    struct Row {
        std::shared_ptr<Sprite> back;
        std::shared_ptr<Text> label;
        Clickable pointer;
    };
    void choose(const StrIdLabel& item);
    void handleOpenList();
    void placeList();
    // The camera's view height in world pixels, and how many rows of the list fit in it.
    double viewHeight() const;
    int shownRowsFor() const;
    // Text cut with "..." to fit the given width.
    std::string fitted(const Text& text, const std::string& label, int width) const;

    std::vector<StrIdLabel> items_;
    std::string selectedLabel_;
    std::string selectedId_;
    bool open_ = false;
    int shownRows_ = 0;
    int firstShown_ = 0;
    double listTop_ = 0;
    std::shared_ptr<Sprite> box_;
    std::shared_ptr<Text> boxLabel_;
    std::shared_ptr<Sprite> listBorder_;
    std::vector<Row> rows_;
    Clickable boxPointer_;

    static DropDownMenu* openMenu_;
};

} // namespace flx
