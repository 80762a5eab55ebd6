#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SpriteGroup.h"

namespace flx {

// Base of the editor widgets: a sprite group whose parts sit at positions relative to it, with a
// name the state's getEvent can tell it by. Widgets report what the user did to the deepest open
// UI state (UIState::dispatchEvent) unless broadcastToUI is off.
class Widget : public SpriteGroup {
public:
    explicit Widget(double x = 0, double y = 0) : SpriteGroup(x, y) {}

    std::string name;
    bool broadcastToUI = true;

    void update(double elapsed) override;
    void draw() override;

protected:
    void sendEvent(const std::string& event, const std::any& data = {}, const std::vector<std::any>& params = {});
    // A solid rectangle at a position relative to the widget.
    std::shared_ptr<Sprite> addRect(double x, double y, int width, int height, uint32_t argb);
    // Shows the parts that depend on the widget's own state (a check mark, a caret, an open list).
    // Runs after every update and before every draw, since the group passes its own visibility on to
    // every part.
    virtual void refreshLook() {}
};

} // namespace flx
