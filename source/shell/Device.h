#pragma once

// An input device a binding belongs to: the keyboard, or one gamepad by its engine id.
struct Device {
    enum class Kind { Keys, Gamepad };

    static constexpr Device Keys() { return Device{Kind::Keys, 0}; }
    static constexpr Device Gamepad(int id) { return Device{Kind::Gamepad, id}; }

    bool isKeys() const { return kind == Kind::Keys; }
    bool isGamepad() const { return kind == Kind::Gamepad; }

    friend bool operator==(const Device&, const Device&) = default;

    Kind kind = Kind::Keys;
    int id = 0;  // the gamepad id; unused for the keyboard
};
