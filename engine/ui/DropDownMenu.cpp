/*
 * Shows the chosen entry in a box and, after a click, a list of rows to choose from. While closed,
 * update watches the box; while open, handleOpenList takes over and ends in choose, close or a
 * scroll. Two pieces of static state, openMenu_ and the pop-up owner in Clickable, are claimed by
 * open and given up by close. Rows are fixed sprites: row i displays entry firstShown_ + i, and
 * placeList rewrites positions and labels when that changes.
 */
#include "engine/ui/DropDownMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/G.h"
#include "engine/graphics/Camera.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIStyle.h"

namespace flx {

// The one menu whose list is open, or null; it is not owned.
DropDownMenu* DropDownMenu::openMenu_ = nullptr;

namespace {
constexpr int WIDTH = 120;
constexpr int ROW = 20;
constexpr int ARROW = 18;
constexpr int PAD = 3;

void centreIn(Text& text, const Sprite& back, double left) {
    text.x = left;
    text.y = back.y + (back.height - text.height) / 2;
}
} // namespace

DropDownMenu::DropDownMenu(double x, double y, std::vector<StrIdLabel> items,
                           std::function<void(const std::string&)> callback)
    : Widget(x, y), callback(std::move(callback)), items_(std::move(items)) {
    box_ = addRect(0, 0, WIDTH, ROW, UIStyle::BORDER);
    addRect(1, 1, WIDTH - 2, ROW - 2, UIStyle::FIELD);
    addRect(WIDTH - 1 - ARROW, 1, ARROW, ROW - 2, UIStyle::FACE);
    auto arrow = std::make_shared<Text>(0, 0, ARROW, "v", UIStyle::FONT_SIZE);
    arrow->setFormat("", UIStyle::FONT_SIZE, UIStyle::TEXT, TextAlign::CENTER);
    add(arrow);
    centreIn(*arrow, *box_, box_->x + WIDTH - 1 - ARROW);
    boxLabel_ = std::make_shared<Text>(0, 0, 0, "", UIStyle::FONT_SIZE);
    boxLabel_->setFormat("", UIStyle::FONT_SIZE, UIStyle::TEXT);
    add(boxLabel_);

    listBorder_ = addRect(0, ROW, WIDTH, ROW, UIStyle::BORDER);
    // One row per entry, although placeList fills just the first shownRows_ of them.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Row row;
        row.back = addRect(1, ROW, WIDTH - 2, ROW, 0xFFFFFFFF);
        row.label = std::make_shared<Text>(0, 0, 0, "", UIStyle::FONT_SIZE);
        row.label->setFormat("", UIStyle::FONT_SIZE, UIStyle::TEXT);
        add(row.label);
        rows_.push_back(std::move(row));
    }
    // The first entry starts out chosen, without callback or event; with no entries the box stays
    // blank.
    if (!items_.empty()) setSelectedId(items_.front().id);
    refreshLook();
}

// Clears the static pointers that may still name this menu, or a later closeOpenMenu would call
// into a dead object and the pointer would stay reserved for it.
DropDownMenu::~DropDownMenu() {
    if (openMenu_ == this) openMenu_ = nullptr;
    if (Clickable::popupOwner() == this) Clickable::setPopupOwner(nullptr);
}

void DropDownMenu::destroy() {
    close();
    Widget::destroy();
}

std::vector<StrIdLabel> DropDownMenu::makeStrIdLabelArray(const std::vector<std::string>& labels, bool useIndexID) {
    std::vector<StrIdLabel> items;
    items.reserve(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        items.push_back({useIndexID ? std::to_string(i) : labels[i], labels[i]});
    }
    return items;
}

void DropDownMenu::setSelectedLabel(const std::string& label) {
    selectedLabel_ = label;
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const StrIdLabel& i) { return i.label == label; });
    // With duplicate labels the first one gives the id. An unlisted label leaves the former id in
    // place.
    if (it != items_.end()) selectedId_ = it->id;
    boxLabel_->setText(fitted(*boxLabel_, selectedLabel_, WIDTH - ARROW - 2 * PAD));
    centreIn(*boxLabel_, *box_, box_->x + PAD);
}

void DropDownMenu::setSelectedId(const std::string& id) {
    const auto it = std::find_if(items_.begin(), items_.end(), [&](const StrIdLabel& i) { return i.id == id; });
    if (it == items_.end()) return;
    setSelectedLabel(it->label);
    // Set again because the label lookup may have found an earlier entry with the same label but
    // another id.
    selectedId_ = id;
}

void DropDownMenu::closeOpenMenu() {
    if (openMenu_) openMenu_->close();
}

void DropDownMenu::open() {
    if (open_ || items_.empty()) return;
    // The other menu has to give up the shared state before this one claims it.
    closeOpenMenu();
    open_ = true;
    openMenu_ = this;
    Clickable::setPopupOwner(this);
    // The chosen entry is among the rows shown.
    const auto selected = std::find_if(items_.begin(), items_.end(), [&](const StrIdLabel& i) { return i.id == selectedId_; });
    const int selectedIndex = selected == items_.end() ? 0 : static_cast<int>(selected - items_.begin());
    // Scrolls just far enough to put the chosen entry in the last row: index 6 with 4 rows gives
    // 3, so entries 3 to 6 show. Index 2 would give -1 and becomes 0.
    firstShown_ = std::max(0, selectedIndex - shownRowsFor() + 1);
    placeList();
    refreshLook();
}

void DropDownMenu::close() {
    if (openMenu_ == this) openMenu_ = nullptr;
    if (Clickable::popupOwner() == this) Clickable::setPopupOwner(nullptr);
    if (!open_) return;
    open_ = false;
    // Forgets hover and hold, so a half-finished press does not carry over to the next opening.
    boxPointer_.reset();
    for (Row& row : rows_) row.pointer.reset();
    refreshLook();
}

double DropDownMenu::viewHeight() const {
    const Camera* camera = cameras.empty() ? G::camera : cameras.front();
    const double zoom = camera && camera->zoom > 0 ? camera->zoom : 1;
    // A camera 480 high at zoom 2 shows 240 world pixels.
    return (camera ? camera->height : G::height) / zoom;
}

int DropDownMenu::shownRowsFor() const {
    // Two pixels go to the list's border: a view of 240 holds floor(238 / 20) = 11 rows. The upper
    // bound must be at least 1, which open ensures by refusing an empty list.
    return std::clamp(static_cast<int>(std::floor((viewHeight() - 2) / ROW)), 1, static_cast<int>(items_.size()));
}

// Below the box when the list fits there, else above it, else as many rows as the screen holds.
void DropDownMenu::placeList() {
    sync();
    const Camera* camera = cameras.empty() ? G::camera : cameras.front();
    const double viewHeight = this->viewHeight();
    const double boxTop = box_->getScreenPosition(camera).y;

    const int count = static_cast<int>(items_.size());
    shownRows_ = shownRowsFor();
    const double listHeight = shownRows_ * ROW + 2;
    double top = boxTop + ROW;
    // With a view of 240, the box at 200 and 5 rows, the list is 102 high; 220 + 102 does not fit,
    // so it goes to 98 and listTop_ becomes -102.
    if (top + listHeight > viewHeight) top = boxTop - listHeight >= 0 ? boxTop - listHeight : viewHeight - listHeight;
    top = std::max(0.0, top);
    listTop_ = top - boxTop;

    firstShown_ = std::clamp(firstShown_, 0, count - shownRows_);

    listBorder_->makeGraphic(WIDTH, static_cast<int>(listHeight), UIStyle::BORDER);
    listBorder_->x = box_->x;
    listBorder_->y = box_->y + listTop_;
    for (int i = 0; i < count; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        row.back->x = box_->x + 1;
        // Rows beyond the shown ones are parked on the last shown row, so they stay inside the
        // list's border.
        row.back->y = listBorder_->y + 1 + std::min(i, shownRows_ - 1) * ROW;
    }
    for (int i = 0; i < shownRows_; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        row.label->setText(fitted(*row.label, items_[static_cast<std::size_t>(firstShown_ + i)].label, WIDTH - 2 * PAD));
        centreIn(*row.label, *row.back, box_->x + PAD);
    }
    sync();
}

void DropDownMenu::update(double elapsed) {
    Widget::update(elapsed);
    if (open_) {
        handleOpenList();
    } else if (boxPointer_.update(*box_, this)) {
        open();
    }
    refreshLook();
}

void DropDownMenu::handleOpenList() {
    for (int i = 0; i < shownRows_; ++i) {
        if (rows_[static_cast<std::size_t>(i)].pointer.update(*rows_[static_cast<std::size_t>(i)].back, this)) {
            choose(items_[static_cast<std::size_t>(firstShown_ + i)]);
            return;
        }
    }
    if (G::keys.justPressed(KeyCode::ESCAPE)) {
        close();
        return;
    }
    if (Clickable::pressedNow() && !Clickable::over(*listBorder_)) {
        const bool onBox = Clickable::over(*box_);
        close();
        // A press on the box needs no swallowing: close has reset boxPointer_, which does not see
        // this press, so its release cannot open the list again.
        if (!onBox) Clickable::swallowPress();
        return;
    }
    const int hidden = static_cast<int>(items_.size()) - shownRows_;
    if (G::mouse.wheel != 0 && hidden > 0 && Clickable::over(*listBorder_)) {
        // A positive wheel value moves towards the first entry. With 10 entries and 4 rows,
        // firstShown_ stays within 0 to 6.
        firstShown_ = std::clamp(firstShown_ - G::mouse.wheel, 0, hidden);
        placeList();
    }
}

void DropDownMenu::choose(const StrIdLabel& item) {
    // A copy, so the label and id used below do not depend on the list entry while the callback
    // runs.
    const StrIdLabel chosen = item;
    // Closed first, so the callback finds the pointer released and may open another menu.
    close();
    setSelectedLabel(chosen.label);
    selectedId_ = chosen.id;
    if (callback) callback(chosen.id);
    sendEvent(UIEvent::CLICK_DROPDOWN, chosen.id);
}

std::string DropDownMenu::fitted(const Text& text, const std::string& label, int width) const {
    if (text.textWidth(label) <= width) return label;
    std::string cut = label;
    while (!cut.empty() && text.textWidth(cut + "...") > width) {
        // One whole character off the end.
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80) cut.pop_back();
        if (!cut.empty()) cut.pop_back();
    }
    // When even the dots are too wide, the result is still "...".
    return cut + "...";
}

void DropDownMenu::refreshLook() {
    listBorder_->visible = visible && open_;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        const bool shown = visible && open_ && i < shownRows_;
        row.back->visible = shown;
        row.label->visible = shown;
        row.back->setColor(row.pointer.hovered() ? UIStyle::ROW_HOVER : UIStyle::FIELD);
    }
}

} // namespace flx
