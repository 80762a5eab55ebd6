/*
 * Wraps the group's update and drawing so that refreshLook() has the last word on the parts, and
 * gives derived widgets their way to report events and add rectangles.
 */
#include "engine/ui/Widget.h"

#include "engine/game/UIState.h"

namespace flx {

void Widget::update(double elapsed) {
    SpriteGroup::update(elapsed);
    refreshLook();
}

void Widget::draw() {
    sync();
    // Comes after sync(), so that the visibility set here is the one drawn.
    refreshLook();
    SpriteGroup::draw();
}

void Widget::sendEvent(const std::string& event, const std::any& data, const std::vector<std::any>& params) {
    if (broadcastToUI) UIState::dispatchEvent(event, this, data, params);
}

std::shared_ptr<Sprite> Widget::addRect(double x, double y, int width, int height, uint32_t argb) {
    auto rect = std::make_shared<Sprite>(x, y);
    rect->makeGraphic(width, height, argb);
    add(rect);
    return rect;
}

} // namespace flx
