/*
 * Turns the events of one controller into button states and axis values. Real buttons press or
 * release their slot directly, while an axis event also drives up to two digital buttons in the
 * same slots, so queries treat a stick direction like any other button. The "just" states move on
 * only in update, which therefore has to run once per step.
 */
#include "engine/input/Gamepad.h"

#include <cmath>
#include <utility>

namespace flx {

namespace {

// The ids have gaps (nothing between 16 and 34) and ANY is negative, so names are searched by id
// and not indexed.
constexpr std::pair<int, const char*> buttonNames[] = {
    {Gamepad::A, "A"},
    {Gamepad::B, "B"},
    {Gamepad::X, "X"},
    {Gamepad::Y, "Y"},
    {Gamepad::LEFT_SHOULDER, "LEFT_SHOULDER"},
    {Gamepad::RIGHT_SHOULDER, "RIGHT_SHOULDER"},
    {Gamepad::BACK, "BACK"},
    {Gamepad::START, "START"},
    {Gamepad::LEFT_STICK_CLICK, "LEFT_STICK_CLICK"},
    {Gamepad::RIGHT_STICK_CLICK, "RIGHT_STICK_CLICK"},
    {Gamepad::GUIDE, "GUIDE"},
    {Gamepad::DPAD_UP, "DPAD_UP"},
    {Gamepad::DPAD_DOWN, "DPAD_DOWN"},
    {Gamepad::DPAD_LEFT, "DPAD_LEFT"},
    {Gamepad::DPAD_RIGHT, "DPAD_RIGHT"},
    {Gamepad::LEFT_TRIGGER, "LEFT_TRIGGER"},
    {Gamepad::RIGHT_TRIGGER, "RIGHT_TRIGGER"},
    {Gamepad::LEFT_STICK_DIGITAL_UP, "LEFT_STICK_DIGITAL_UP"},
    {Gamepad::LEFT_STICK_DIGITAL_RIGHT, "LEFT_STICK_DIGITAL_RIGHT"},
    {Gamepad::LEFT_STICK_DIGITAL_DOWN, "LEFT_STICK_DIGITAL_DOWN"},
    {Gamepad::LEFT_STICK_DIGITAL_LEFT, "LEFT_STICK_DIGITAL_LEFT"},
    {Gamepad::RIGHT_STICK_DIGITAL_UP, "RIGHT_STICK_DIGITAL_UP"},
    {Gamepad::RIGHT_STICK_DIGITAL_RIGHT, "RIGHT_STICK_DIGITAL_RIGHT"},
    {Gamepad::RIGHT_STICK_DIGITAL_DOWN, "RIGHT_STICK_DIGITAL_DOWN"},
    {Gamepad::RIGHT_STICK_DIGITAL_LEFT, "RIGHT_STICK_DIGITAL_LEFT"},
    {Gamepad::ANY, "ANY"},
};

// The digital buttons an axis drives: {negative side, positive side}; -1 where there is none.
std::pair<int, int> digitalButtonsOf(GamepadAxis a) {
    switch (a) {
    case GamepadAxis::LeftX: return {Gamepad::LEFT_STICK_DIGITAL_LEFT, Gamepad::LEFT_STICK_DIGITAL_RIGHT};
    // The y axis is positive downwards, so up sits on the negative side.
    case GamepadAxis::LeftY: return {Gamepad::LEFT_STICK_DIGITAL_UP, Gamepad::LEFT_STICK_DIGITAL_DOWN};
    case GamepadAxis::RightX: return {Gamepad::RIGHT_STICK_DIGITAL_LEFT, Gamepad::RIGHT_STICK_DIGITAL_RIGHT};
    case GamepadAxis::RightY: return {Gamepad::RIGHT_STICK_DIGITAL_UP, Gamepad::RIGHT_STICK_DIGITAL_DOWN};
    case GamepadAxis::LeftTrigger: return {-1, Gamepad::LEFT_TRIGGER};
    case GamepadAxis::RightTrigger: return {-1, Gamepad::RIGHT_TRIGGER};
    default: return {-1, -1};
    }
}

} // namespace

std::string Gamepad::buttonName(int button) {
    for (const auto& [id, text] : buttonNames) {
        if (id == button) return text;
    }
    return {};
}

bool Gamepad::check(int button, int trigger) const {
    // ANY is -2, so it has to be handled before the range check, which would reject it.
    if (button == ANY) {
        for (const InputState& b : buttons_) {
            if (b.hasState(trigger)) return true;
        }
        return false;
    }
    if (button < 0 || button >= BUTTON_COUNT) return false;
    return buttons_[static_cast<std::size_t>(button)].hasState(trigger);
}

// True means the id is in range, even for a repeated down event that press() ignores.
bool Gamepad::onButtonDown(int button) {
    if (button < 0 || button >= BUTTON_COUNT) return false;
    buttons_[static_cast<std::size_t>(button)].press();
    return true;
}

void Gamepad::onButtonUp(int button) {
    if (button >= 0 && button < BUTTON_COUNT) buttons_[static_cast<std::size_t>(button)].release();
}

bool Gamepad::onAxis(GamepadAxis a, double value) {
    if (a == GamepadAxis::Count) return false;
    axes_[static_cast<std::size_t>(a)] = value;
    const auto [negative, positive] = digitalButtonsOf(a);
    // Each event updates both sides: -0.8 on LeftX presses LEFT_STICK_DIGITAL_LEFT, releases
    // LEFT_STICK_DIGITAL_RIGHT and returns true. The comparisons are strict, so exactly 0.5
    // presses neither side.
    if (negative >= 0) setDigital(negative, value < -DIGITAL_THRESHOLD);
    if (positive >= 0) setDigital(positive, value > DIGITAL_THRESHOLD);
    return std::abs(value) > DIGITAL_THRESHOLD;
}

void Gamepad::setDigital(int button, bool down) {
    InputState& b = buttons_[static_cast<std::size_t>(button)];
    if (down) {
        b.press();
    } else {
        // Runs for every axis event below the threshold; release() does nothing when the button is
        // already up.
        b.release();
    }
}

void Gamepad::update() {
    for (InputState& b : buttons_) b.update();
}

void Gamepad::reset() {
    for (InputState& b : buttons_) b.reset();
    // A stick still held over reads 0 until its next axis event.
    axes_.fill(0);
}

} // namespace flx
