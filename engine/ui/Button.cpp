/*
 * Draws a button as a border with a smaller face and a label over it, and turns the pointer's
 * state into clicks and colours. update gives the border to pointer_ as the hit area; refreshLook
 * reads hover and hold back from pointer_ to pick the face colour.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UIEvent.h"

namespace flx {

Button::Button(double x, double y, const std::string& label, std::function<void()> onClick)
    : Widget(x, y), onClick(std::move(onClick)) {
    border_ = addRect(0, 0, UIStyle::BUTTON_WIDTH, UIStyle::BUTTON_HEIGHT, UIStyle::BORDER);
    face_ = addRect(1, 1, UIStyle::BUTTON_WIDTH - 2, UIStyle::BUTTON_HEIGHT - 2, 0xFFFFFFFF);
    label_ = std::make_shared<Text>(0, 0, UIStyle::BUTTON_WIDTH, label, UIStyle::FONT_SIZE);
    label_->setFormat("", UIStyle::FONT_SIZE, UIStyle::TEXT, TextAlign::CENTER);
    add(label_);
    layoutLabel();
    refreshLook();
}

void Button::resize(int width, int height) {
    sync();
    border_->makeGraphic(width, height, UIStyle::BORDER);
    // One pixel of border stays visible on each side: 100 x 30 leaves a 98 x 28 face.
    face_->makeGraphic(width - 2, height - 2, 0xFFFFFFFF);
    label_->setFieldWidth(width);
    layoutLabel();
    sync();
}

// The label spans the button and sits in the middle of its height.
void Button::layoutLabel() {
    label_->x = border_->x;
    label_->y = border_->y + (border_->height - label_->height) / 2;
}

void Button::update(double elapsed) {
    Widget::update(elapsed);
    if (!pointer_.update(*border_, this)) return;
    if (onClick) onClick();
    sendEvent(UIEvent::CLICK_BUTTON);
}

void Button::refreshLook() {
    uint32_t face = faceColor;
    // Toggled wins over held, and both win over hover.
    if (toggled || pointer_.held()) {
        face = toggled ? UIStyle::PANEL : UIStyle::FACE_DOWN;
    } else if (pointer_.hovered()) {
        face = UIStyle::FACE_HOVER;
    }
    face_->setColor(face);
}

} // namespace flx
