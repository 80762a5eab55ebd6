/*
 * Draws a box, a mark and a label, and flips checked_ when the widget is clicked. The mark sprite
 * exists from the start; refreshLook shows or hides it to follow checked_.
 */
#include "engine/ui/CheckBox.h"

#include <algorithm>

#include "engine/ui/UIEvent.h"
#include "engine/ui/UIStyle.h"

namespace flx {

namespace {
constexpr int BOX = 11;
constexpr int MARK = 7;
constexpr int LABEL_GAP = 3;
} // namespace

CheckBox::CheckBox(double x, double y, const std::string& label, double labelWidth) : Widget(x, y) {
    label_ = std::make_shared<Text>(BOX + LABEL_GAP, 0, labelWidth, label, UIStyle::FONT_SIZE);
    label_->setFormat("", UIStyle::FONT_SIZE, UIStyle::TEXT);
    // The box lines up with the label's first line.
    const double boxY = std::max(0.0, (label_->height / std::max(1, label_->lineCount()) - BOX) / 2);
    addRect(0, boxY, BOX, BOX, UIStyle::BORDER);
    box_ = addRect(1, boxY + 1, BOX - 2, BOX - 2, 0xFFFFFFFF);
    // The mark is centred: (11 - 7) / 2 puts it 2 pixels in from the box's edge.
    mark_ = addRect((BOX - MARK) / 2.0, boxY + (BOX - MARK) / 2.0, MARK, MARK, UIStyle::ACCENT);
    add(label_);
    refreshLook();
}

void CheckBox::update(double elapsed) {
    Widget::update(elapsed);
    if (!pointer_.update(*this, this)) return;
    checked_ = !checked_;
    // Before the callback, so the mark already shows the new state when that code runs.
    refreshLook();
    if (callback) callback();
    sendEvent(UIEvent::CLICK_CHECK_BOX, checked_);
}

void CheckBox::refreshLook() {
    mark_->visible = visible && checked_;
    box_->setColor(pointer_.hovered() ? UIStyle::FACE_DOWN : UIStyle::FIELD);
}

} // namespace flx
