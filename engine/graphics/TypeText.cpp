/*
 * Reveals a stored string by setting ever longer prefixes of it as the displayed text, paced by a
 * timer in update(). resetText() loads a string, start() begins typing, and both running out of
 * characters and skip() end in finish(), which runs the completion callback.
 */
#include "engine/graphics/TypeText.h"

#include "engine/G.h"

namespace flx {

namespace {

// Bytes of the UTF-8 character starting at `at` (a stray continuation byte counts alone).
std::size_t characterLength(const std::string& text, std::size_t at) {
    // Starting one past `at` guarantees progress even on malformed bytes.
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    return end - at;
}

} // namespace

// Text given here shows at once and counts as typed, so skip() does nothing until resetText() or
// start().
TypeText::TypeText(double x, double y, double fieldWidth, const std::string& text, int size)
    : Text(x, y, fieldWidth, text, size), finalText_(text), typed_(text.size()) {}

void TypeText::resetText(const std::string& text) {
    finalText_ = text;
    typed_ = 0;
    timer_ = 0;
    typing_ = false;
    setText("");
}

void TypeText::start(double newDelay, bool forceRestart) {
    if (newDelay >= 0) delay = newDelay;
    if (typing_ && !forceRestart) return;
    typed_ = 0;
    timer_ = 0;
    typing_ = true;
    setText("");
}

void TypeText::skip() {
    if (!typing_ && typed_ >= finalText_.size()) return;
    typed_ = finalText_.size();
    setText(finalText_);
    finish();
}

void TypeText::update(double elapsed) {
    if (typing_) {
        timer_ += elapsed;
        // A zero delay types everything in one frame; the loop still ends with the text.
        while (typing_ && timer_ >= delay) {
            // Leftover time carries over: 0.12 s at a delay of 0.05 types two characters and keeps
            // 0.02.
            timer_ -= delay;
            typeOne();
        }
    }
    Text::update(elapsed);
}

void TypeText::typeOne() {
    if (typed_ < finalText_.size()) {
        typed_ += characterLength(finalText_, typed_);
        setText(finalText_.substr(0, typed_));
        if (!sounds.empty()) {
            if (const auto& sound = G::random.getObject(sounds)) sound();
        }
    }
    if (typed_ >= finalText_.size()) finish();
}

// State is cleared before the callback, so the callback may call start() again without forcing it.
void TypeText::finish() {
    typing_ = false;
    timer_ = 0;
    if (completeCallback) completeCallback();
}

} // namespace flx
