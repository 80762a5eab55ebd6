/*
 * Turns one character into an animated sprite. The constructor only loads the atlas; a create
 * method then picks the frame prefix, playGlyph registers those frames under the character's own
 * name and starts them, and updateHitbox takes over their size.
 */
#include "menus/AlphaCharacter.h"

#include <cctype>

#include "shell/Paths.h"
#include "engine/graphics/Graphic.h"

const std::string AlphaCharacter::alphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string AlphaCharacter::numbers = "1234567890";
const std::string AlphaCharacter::symbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

namespace {

const char* const kAtlas = "alphabet";

std::string upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void AlphaCharacter::decodeAhead() { flx::Graphic::decodeAhead(Paths::image(kAtlas)); }

AlphaCharacter::AlphaCharacter(double x, double y) : flx::Sprite(x, y) {
    setFrames(Paths::getSparrowAtlas(kAtlas));
    antialiasing = true;
}

void AlphaCharacter::playGlyph(const std::string& name, const std::string& prefix) {
    animation.addByPrefix(name, prefix, 24);
    animation.play(name);
}

void AlphaCharacter::createBold(const std::string& letter) {
    playGlyph(letter, upper(letter) + " bold");
    updateHitbox();
}

void AlphaCharacter::createLetter(const std::string& letter) {
    // Whatever lower-casing leaves unchanged counts as lowercase: "a" asks for "a lowercase", "A"
    // for "A capital".
    const std::string letterCase = lower(letter) == letter ? "lowercase" : "capital";
    playGlyph(letter, letter + " " + letterCase);
    updateHitbox();
    // Replaces y instead of adding to it, and needs row and the new height set beforehand. A glyph
    // 70 high in row 1 gets 110 - 70 + 60 = 100.
    y = 110 - height + row * 60;
}

void AlphaCharacter::createNumber(const std::string& letter) {
    playGlyph(letter, letter);
    updateHitbox();
}

void AlphaCharacter::createSymbol(const std::string& letter) {
    // The atlas spells the apostrophe's frames this way.
    if (letter == ".") {
        playGlyph(letter, "period");
        y += 50;
    } else if (letter == "'") {
        playGlyph(letter, "apostraphie");
    } else if (letter == "?") {
        playGlyph(letter, "question mark");
    } else if (letter == "!") {
        playGlyph(letter, "exclamation point");
    }
    updateHitbox();
}
