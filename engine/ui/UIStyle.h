#pragma once

#include <cstdint>

namespace flx {

// The look shared by the editor widgets: light desktop greys, dark text, one accent colour for
// focus and check marks.
struct UIStyle {
    static constexpr uint32_t TEXT = 0xFF202020;
    static constexpr uint32_t BORDER = 0xFF7A7A7A;
    static constexpr uint32_t PANEL = 0xFFE6E6E6;
    static constexpr uint32_t FACE = 0xFFF4F4F4;
    static constexpr uint32_t FACE_HOVER = 0xFFFFFFFF;
    static constexpr uint32_t FACE_DOWN = 0xFFC9D6EA;
    static constexpr uint32_t TAB_IDLE = 0xFFC4C4C4;
    static constexpr uint32_t FIELD = 0xFFFFFFFF;
    static constexpr uint32_t ACCENT = 0xFF2F6FD0;
    static constexpr uint32_t ROW_HOVER = 0xFFC9D6EA;

    static constexpr int FONT_SIZE = 8;
    static constexpr int BUTTON_WIDTH = 80;
    static constexpr int BUTTON_HEIGHT = 20;
};

} // namespace flx
