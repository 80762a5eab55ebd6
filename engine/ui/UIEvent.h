#pragma once

namespace flx {

// The names under which widgets report to UIState::getEvent.
struct UIEvent {
    static constexpr const char* CLICK_BUTTON = "click_button";
    static constexpr const char* CLICK_CHECK_BOX = "click_check_box";
    static constexpr const char* CHANGE_NUMERIC_STEPPER = "change_numeric_stepper";
    static constexpr const char* CLICK_DROPDOWN = "click_dropdown";
    static constexpr const char* TAB_MENU_CLICK = "tab_menu_click";
    static constexpr const char* CHANGE_INPUT_TEXT = "change_input_text";
};

} // namespace flx
