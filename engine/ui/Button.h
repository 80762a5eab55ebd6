#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/Text.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/UIStyle.h"
#include "engine/ui/Widget.h"

namespace flx {

// A push button with a centred label, 80 x 20 unless resized. It acts when a press that began on
// it is released over it: onClick runs, then "click_button" goes to the state.
class Button : public Widget {
public:
    explicit Button(double x = 0, double y = 0, const std::string& label = "", std::function<void()> onClick = {});

    std::function<void()> onClick;
    // Shown pressed in (a selected tab).
    bool toggled = false;
    // The face while neither hovered, held nor toggled.
    uint32_t faceColor = UIStyle::FACE;

    Text& label() { return *label_; }
    void resize(int width, int height);

    void update(double elapsed) override;

protected:
    void refreshLook() override;

private:
    void layoutLabel();

    std::shared_ptr<Sprite> border_;
    std::shared_ptr<Sprite> face_;
    std::shared_ptr<Text> label_;
    Clickable pointer_;
};

} // namespace flx
