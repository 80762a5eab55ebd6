#pragma once

#include <string>

#include "engine/graphics/Text.h"

namespace flx {

// A label among the widgets.
class UIText : public Text {
public:
    explicit UIText(double x = 0, double y = 0, double fieldWidth = 0, const std::string& text = "", int size = 8)
        : Text(x, y, fieldWidth, text, size) {}
};

} // namespace flx
