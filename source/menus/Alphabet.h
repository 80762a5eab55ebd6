#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/AlphaCharacter.h"
#include "engine/graphics/SpriteGroup.h"
#include "engine/core/Timer.h"

// Big lettering made of atlas glyphs, one AlphaCharacter per letter, laid out left to right either
// at once or one glyph per timer tick with a typing sound. As a row of a vertical menu list it eases
// every frame towards its place relative to the selected row (targetY 0).
class Alphabet : public flx::TypedSpriteGroup<AlphaCharacter> {
public:
    // An empty text makes an empty group (and starts no typing timer).
    Alphabet(double x, double y, const std::string& text = "", bool bold = false, bool typed = false);

    std::string text;
    std::string _finalText;
    bool isBold = false;

    bool isMenuItem = false;
    // Place in the list relative to the selected row: -1 above it, 1 below it.
    double targetY = 0;

    std::vector<std::string> splitWords;
    std::shared_ptr<AlphaCharacter> lastSprite;
    bool lastWasSpace = false;
    bool xPosResetted = false;
    double yMulti = 1;

    // Not read by the lettering itself.
    double delay = 0.05;
    bool paused = false;
    std::string _curText;
    double widthOfWords = 0;
    std::string personTalking = "gf";

    // Lays out the whole text: letters only (digits and symbols are skipped); a space or "-" leaves
    // a 40 px gap.
    void addText();
    // Lays out the text one glyph per tick of a timer that changes its own interval.
    void startTypedText();
    void doSplitWords();

    void update(double elapsed) override;
    void destroy() override;

    // The typing timer, while one was started.
    const std::shared_ptr<flx::Timer>& typingTimer() const { return typingTimer_; }

private:
    void typeNextGlyph(flx::Timer& timer);
    std::shared_ptr<AlphaCharacter> makeTypedGlyph(const std::string& c);

    // Typing progress.
    std::size_t loopNum_ = 0;
    double xPos_ = 0;
    int curRow_ = 0;
    std::shared_ptr<flx::Timer> typingTimer_;
    // The typing timer reaches the text through this handle, which dies with the text.
    std::shared_ptr<Alphabet*> self_;
};
