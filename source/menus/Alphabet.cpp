/*
 * Lays out a text as glyph sprites, either in one pass (addText) or one character per timer tick
 * (startTypedText and typeNextGlyph). Both split the text first and place each glyph after
 * lastSprite, with lastWasSpace remembering a gap until the next glyph uses it up. Menu rows also
 * ease towards their list position in update.
 */
#include "menus/Alphabet.h"

#include <cctype>

#include "shell/Paths.h"
#include "engine/G.h"

namespace {

bool occursIn(const std::string& set, const std::string& c) { return set.find(c) != std::string::npos; }

bool isLetter(const std::string& c) {
    std::string lowered = c;
    for (char& ch : lowered) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return occursIn(AlphaCharacter::alphabet, lowered);
}

} // namespace

Alphabet::Alphabet(double x, double y, const std::string& text, bool bold, bool typed)
    : flx::TypedSpriteGroup<AlphaCharacter>(x, y),
      text(text),
      _finalText(text),
      isBold(bold),
      widthOfWords(flx::G::width),
      self_(std::make_shared<Alphabet*>(this)) {
    if (text.empty()) return;
    if (typed) {
        startTypedText();
    } else {
        addText();
    }
}

void Alphabet::doSplitWords() {
    splitWords.clear();
    // Splits by byte, so splitWords has exactly one entry per char of _finalText and one index
    // fits both.
    for (char c : _finalText) splitWords.emplace_back(1, c);
}

void Alphabet::addText() {
    doSplitWords();
    double xPos = 0;
    for (const std::string& c : splitWords) {
        if (c == " " || c == "-") lastWasSpace = true;
        if (!isLetter(c)) continue;
        // The last glyph's x already holds the group's x, which add() puts on once more.
        if (lastSprite) xPos = lastSprite->x + lastSprite->width;
        // The flag is cleared with the gap, so several spaces in a row still add 40 only once.
        if (lastWasSpace) {
            xPos += 40;
            lastWasSpace = false;
        }
        auto letter = std::make_shared<AlphaCharacter>(xPos, 0);
        if (isBold) {
            letter->createBold(c);
        } else {
            letter->createLetter(c);
        }
        add(letter);
        lastSprite = letter;
    }
}

void Alphabet::startTypedText() {
    _finalText = text;
    doSplitWords();
    loopNum_ = 0;
    xPos_ = 0;
    curRow_ = 0;
    // Needs self_ filled already; the constructor does that in its initialiser list, since it may
    // call this method itself.
    std::weak_ptr<Alphabet*> weak = self_;
    typingTimer_ = flx::Timer::create(
        0.05,
        [weak](flx::Timer& timer) {
            if (auto self = weak.lock()) (*self)->typeNextGlyph(timer);
        },
        static_cast<int>(splitWords.size()));
}

std::shared_ptr<AlphaCharacter> Alphabet::makeTypedGlyph(const std::string& c) {
    // This y lasts for bold glyphs, digits and symbols; createLetter replaces it with one worked
    // out from row, which is why row is set before the create calls.
    auto letter = std::make_shared<AlphaCharacter>(xPos_, 55 * yMulti);
    letter->row = curRow_;
    if (isBold) {
        letter->createBold(c);
        return letter;
    }
    if (occursIn(AlphaCharacter::numbers, c)) {
        letter->createNumber(c);
    } else if (occursIn(AlphaCharacter::symbols, c)) {
        letter->createSymbol(c);
    } else {
        letter->createLetter(c);
    }
    letter->x += 90;
    return letter;
}

void Alphabet::typeNextGlyph(flx::Timer& timer) {
    if (loopNum_ >= splitWords.size()) return;
    // A line break moves the position only. It is in none of the character sets below, so it makes
    // no glyph but still uses up one tick.
    if (_finalText[loopNum_] == '\n') {
        yMulti += 1;
        xPosResetted = true;
        xPos_ = 0;
        curRow_ += 1;
    }
    const std::string& c = splitWords[loopNum_];
    if (c == " ") lastWasSpace = true;
    if (isLetter(c) || occursIn(AlphaCharacter::numbers, c) || occursIn(AlphaCharacter::symbols, c)) {
        // Moves past the previous glyph, except at the start of a line, where that glyph belongs
        // to the line above. After a glyph 40 wide the next one goes 43 further on, or 63 after a
        // space.
        if (lastSprite && !xPosResetted) {
            lastSprite->updateHitbox();
            xPos_ += lastSprite->width + 3;
        } else {
            xPosResetted = false;
        }
        if (lastWasSpace) {
            xPos_ += 20;
            lastWasSpace = false;
        }
        auto letter = makeTypedGlyph(c);
        if (flx::G::random.floating(0, 100) < 40) flx::G::sound.play(Paths::soundRandom("GF_", 1, 4));
        add(letter);
        lastSprite = letter;
    }
    loopNum_ += 1;
    // Picks the wait before the next tick, so the 0.05 given at creation covers just the first
    // glyph.
    timer.time = flx::G::random.floating(0.04, 0.09);
}

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        const double scaledY = targetY * 1.3;
        // Closes 30 % of the remaining distance per call, whatever elapsed is. With a screen
        // height of 720 and targetY 1, y heads for 156 + 345.6 = 501.6 and x for 110.
        y += (scaledY * 120 + flx::G::height * 0.48 - y) * 0.3;
        x += (targetY * 20 + 90 - x) * 0.3;
    }
    flx::TypedSpriteGroup<AlphaCharacter>::update(elapsed);
}

void Alphabet::destroy() {
    if (typingTimer_) typingTimer_->cancel();
    // Makes the weak handle in the timer's callback expire, so a late tick finds nothing to type
    // on.
    self_.reset();
    lastSprite.reset();
    flx::TypedSpriteGroup<AlphaCharacter>::destroy();
}
