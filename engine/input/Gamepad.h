#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/input/InputState.h"

namespace flx {

enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// One game controller under its engine id. Button ids are the ones the game binds; the stick
// directions and triggers also act as buttons, pressed while deflected beyond half way.
class Gamepad {
public:
    static constexpr int A = 0, B = 1, X = 2, Y = 3, LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5, BACK = 6,
                         START = 7, LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9, GUIDE = 10,
                         DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14,
                         LEFT_TRIGGER = 15, RIGHT_TRIGGER = 16;
    static constexpr int LEFT_STICK_DIGITAL_UP = 34, LEFT_STICK_DIGITAL_RIGHT = 35,
                         LEFT_STICK_DIGITAL_DOWN = 36, LEFT_STICK_DIGITAL_LEFT = 37,
                         RIGHT_STICK_DIGITAL_UP = 38, RIGHT_STICK_DIGITAL_RIGHT = 39,
                         RIGHT_STICK_DIGITAL_DOWN = 40, RIGHT_STICK_DIGITAL_LEFT = 41;
    static constexpr int ANY = -2;
    static constexpr int BUTTON_COUNT = 42;
    static constexpr double DIGITAL_THRESHOLD = 0.5;

    // "A", "START", "DPAD_UP"...; empty for an id without a button.
    static std::string buttonName(int button);

    explicit Gamepad(int id, std::string name = {}) : id_(id), name_(std::move(name)) {}

    int id() const { return id_; }
    const std::string& name() const { return name_; }

    bool pressed(int button) const { return check(button, InputState::PRESSED); }
    bool justPressed(int button) const { return check(button, InputState::JUST_PRESSED); }
    bool justReleased(int button) const { return check(button, InputState::JUST_RELEASED); }
    // Whether the button is in the trigger state; ANY asks whether any button is.
    bool check(int button, int trigger) const;
    // Axis value: sticks -1..1 (y positive down), triggers 0..1.
    double axis(GamepadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }

    // Device events. Returns whether the event counts as activity (a press or a deflection).
    bool onButtonDown(int button);
    void onButtonUp(int button);
    bool onAxis(GamepadAxis a, double value);

    void update();
    void reset();

private:
    void setDigital(int button, bool down);

    int id_;
    std::string name_;
    std::array<InputState, BUTTON_COUNT> buttons_{};
    std::array<double, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
};

} // namespace flx
