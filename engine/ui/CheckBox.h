#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/Text.h"
#include "engine/ui/Clickable.h"
#include "engine/ui/Widget.h"

namespace flx {

// A box with a label to its right (wrapped within labelWidth). A click on the box or the label
// toggles it, runs callback, then sends "click_check_box" (data: the new checked state).
class CheckBox : public Widget {
public:
    CheckBox(double x, double y, const std::string& label, double labelWidth = 100);

    std::function<void()> callback;

    bool checked() const { return checked_; }
    // Changes the box only: no callback, no event.
    void setChecked(bool checked) { checked_ = checked; }
    Text& getLabel() { return *label_; }

    void update(double elapsed) override;

protected:
    void refreshLook() override;

private:
    bool checked_ = false;
    std::shared_ptr<Sprite> box_;
    std::shared_ptr<Sprite> mark_;
    std::shared_ptr<Text> label_;
    Clickable pointer_;
};

} // namespace flx
