#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/Text.h"

namespace flx {

// Text that types itself out one character at a time, playing one of its typing sounds for each.
class TypeText : public Text {
public:
    TypeText(double x, double y, double fieldWidth, const std::string& text = "", int size = 8);

    // Seconds per character.
    double delay = 0.05;
    // Typing sounds: one of them, picked at random, runs for every character typed. Each plays a
    // sound (the graphics layer knows no audio, so the owner hands in what to play).
    std::vector<std::function<void()>> sounds;
    // Runs once the whole text shows.
    std::function<void()> completeCallback;

    // The text to type next; nothing of it shows until typing starts.
    void resetText(const std::string& text);
    // Starts typing at `delay` seconds per character (a negative delay keeps the current one).
    // Typing already under way goes on unless forced to restart from the first character.
    void start(double delay = -1, bool forceRestart = false);
    // Shows the whole text at once.
    void skip();

    const std::string& finalText() const { return finalText_; }
    bool typing() const { return typing_; }

    void update(double elapsed) override;

private:
    void typeOne();
    void finish();

    std::string finalText_;
    std::size_t typed_ = 0;  // bytes of finalText_ shown
    double timer_ = 0;
    bool typing_ = false;
};

} // namespace flx
