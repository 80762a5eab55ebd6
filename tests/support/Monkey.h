#pragma once

// A seeded monkey for the headless game: in every frame it may press or let go of keys, move and
// click the mouse, turn the wheel and type text, as a player mashing everything would. The same
// seed gives the same run.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Mouse.h"
#include "support/Harness.h"

namespace flx::test {

class Monkey {
public:
    Monkey(Harness& harness, std::uint32_t seed) : harness_(harness), random_(seed) {}

    // One frame of mashing, then the frame itself.
    void frame(double secondsPerFrame = 1.0 / 120) {
        mash();
        harness_.advance(1, secondsPerFrame);
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void mash() {
        static const std::vector<int> keys = {
            KeyCode::LEFT, KeyCode::DOWN, KeyCode::UP, KeyCode::RIGHT, KeyCode::A, KeyCode::S, KeyCode::W,
            KeyCode::D, KeyCode::F, KeyCode::J, KeyCode::K, KeyCode::ENTER, KeyCode::ESCAPE, KeyCode::BACKSPACE,
            KeyCode::SPACE, KeyCode::SHIFT, KeyCode::CONTROL, KeyCode::ALT, KeyCode::TAB, KeyCode::R, KeyCode::Q,
            KeyCode::E, KeyCode::Z, KeyCode::X, KeyCode::SEVEN, KeyCode::EIGHT, KeyCode::ONE, KeyCode::TWO,
            KeyCode::ZERO, KeyCode::PLUS, KeyCode::MINUS, KeyCode::DELETE, KeyCode::HOME, KeyCode::END,
            KeyCode::PAGEUP, KeyCode::PAGEDOWN, KeyCode::F11};
        for (int n = pick(3); n > 0; --n) {
            const int key = keys[pick(static_cast<int>(keys.size()))];
            // Back leaves most screens at once: pressed less often, the monkey stays to play.
            if (key == KeyCode::ESCAPE && !chance(0.15)) continue;
            if (chance(0.5)) harness_.press(key);
            else harness_.release(key);
        }
        if (chance(0.3)) harness_.moveMouse(pick(1280), pick(720));
        if (chance(0.05)) harness_.mouseDown(chance(0.8) ? MouseButton::Left : MouseButton::Right);
        if (chance(0.05)) harness_.mouseUp(MouseButton::Left), harness_.mouseUp(MouseButton::Right);
        if (chance(0.02)) harness_.wheel(chance(0.5) ? 1 : -1);
        if (chance(0.02)) harness_.typeText(randomText());
    }

    std::string randomText() {
        static const std::string letters = "abcXYZ019 -_./\\:%\"'{}[]";
        std::string text;
        for (int n = 1 + pick(4); n > 0; --n) text += letters[pick(static_cast<int>(letters.size()))];
        if (chance(0.1)) text += "\xC3\xA9\xE2\x82\xAC";  // é€
        return text;
    }

    Harness& harness_;
    std::mt19937 random_;
};

} // namespace flx::test
