#pragma once

namespace flx {

// The four-state machine of one key or button. Device events call press/release at any time; the
// input update at the start of every engine step makes the newest state visible for that step and
// turns a "just" state that has had its step into the steady one. A direct justPressed read is
// true in exactly one step, and nothing a device reports is lost between two steps: a press and
// its release that both arrive before the next step are seen as a press in that step and as a
// release in the step after.
class InputState {
public:
    // Trigger states, as the digital actions name them.
    static constexpr int JUST_RELEASED = -1;
    static constexpr int RELEASED = 0;
    static constexpr int PRESSED = 1;
    static constexpr int JUST_PRESSED = 2;

    void press() {
        if (down_) return;  // repeated down events while held change nothing
        down_ = true;
        if (releaseQueued_) {
            // Tapped, then pressed again before the tap's release was seen: pressed again.
            releaseQueued_ = false;
        } else {
            current_ = JUST_PRESSED;
        }
        unseen_ = true;
    }
    void release() {
        if (!down_) return;  // also the key-up of an input reset while held
        down_ = false;
        if (current_ == JUST_PRESSED) {
            // The press keeps its step; the release follows in the step after.
            releaseQueued_ = true;
        } else {
            current_ = JUST_RELEASED;
            unseen_ = true;
        }
    }
    void update() {
        if (unseen_) {
            unseen_ = false;
        } else if (current_ == JUST_PRESSED) {
            current_ = releaseQueued_ ? JUST_RELEASED : PRESSED;
            releaseQueued_ = false;
        } else if (current_ == JUST_RELEASED) {
            current_ = RELEASED;
        }
    }
    void reset() { *this = InputState(); }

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
    int current_ = RELEASED;  // what this step sees
    bool down_ = false;       // what the device last reported
    bool unseen_ = false;     // current_ was set by an event after the last update
    bool releaseQueued_ = false;
};

} // namespace flx
