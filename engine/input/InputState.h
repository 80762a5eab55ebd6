#pragma once

namespace flx {

// The four-state machine of one key or button. Device events call press/release at any time; the
// input update of every engine step turns a "just" state into the steady one, but only once it has
// been visible for a whole step. So a direct justPressed read is true in exactly one step, and a
// press and release that both fall between two steps is seen as a release only.
class InputState {
public:
    // Trigger states, as the digital actions name them.
    static constexpr int JUST_RELEASED = -1;
    static constexpr int RELEASED = 0;
    static constexpr int PRESSED = 1;
    static constexpr int JUST_PRESSED = 2;

    void press() {
        last_ = current_;
        current_ = pressed() ? PRESSED : JUST_PRESSED;
    }
    void release() {
        last_ = current_;
        current_ = pressed() ? JUST_RELEASED : RELEASED;
    }
    void update() {
        if (last_ == JUST_RELEASED && current_ == JUST_RELEASED) {
            current_ = RELEASED;
        } else if (last_ == JUST_PRESSED && current_ == JUST_PRESSED) {
            current_ = PRESSED;
        }
        last_ = current_;
    }
    void reset() { current_ = last_ = RELEASED; }

    int current() const { return current_; }
    bool pressed() const { return current_ == PRESSED || current_ == JUST_PRESSED; }
    bool justPressed() const { return current_ == JUST_PRESSED; }
    bool justReleased() const { return current_ == JUST_RELEASED; }
    bool released() const { return !pressed(); }

    // Whether the input is in a trigger state: PRESSED means held (also in its first step),
    // RELEASED means up (also in its first step).
    bool hasState(int trigger) const {
        switch (trigger) {
        case PRESSED: return pressed();
        case JUST_PRESSED: return justPressed();
        case JUST_RELEASED: return justReleased();
        case RELEASED: return released();
        default: return false;
        }
    }

private:
    int current_ = RELEASED;
    int last_ = RELEASED;
};

} // namespace flx
