#pragma once

// A keyboard layout. Solo plays the lanes on D F J K, Duo(true) on W A S D, Duo(false) on the
// arrows only; None binds no key, and Custom marks a set whose keys come from two layouts.
struct KeyboardScheme {
    enum class Kind { Solo, Duo, None, Custom };

    static constexpr KeyboardScheme Solo() { return KeyboardScheme{Kind::Solo, false}; }
    static constexpr KeyboardScheme Duo(bool first) { return KeyboardScheme{Kind::Duo, first}; }
    static constexpr KeyboardScheme None() { return KeyboardScheme{Kind::None, false}; }
    static constexpr KeyboardScheme Custom() { return KeyboardScheme{Kind::Custom, false}; }

    bool isNone() const { return kind == Kind::None; }

    friend bool operator==(const KeyboardScheme&, const KeyboardScheme&) = default;

    Kind kind = Kind::None;
    bool first = false;  // which Duo layout; false for the others
};
