#pragma once

#include <string>

#include "engine/graphics/Sprite.h"

// One glyph of the hand-drawn lettering atlas "alphabet". A create call gives the glyph its looping
// animation (named after the character) and sizes the hit box to it.
class AlphaCharacter : public flx::Sprite {
public:
    static const std::string alphabet;
    static const std::string numbers;
    static const std::string symbols;

    // The line of a typed text the glyph belongs to; places plain letters.
    int row = 0;

    AlphaCharacter(double x, double y);
    // Starts decoding the glyphs' picture on a worker, for a screen that shows lettering later.
    static void decodeAhead();

    // Letters in upper case ("x" and "X" both show "X bold"); typed bold text also sends digits and
    // symbols here ("7 bold").
    void createBold(const std::string& letter);
    // Plain letters, bottom edge 110 below the text's top, lines 60 apart.
    void createLetter(const std::string& letter);
    void createNumber(const std::string& letter);
    // A symbol without a picture of its own keeps no animation.
    void createSymbol(const std::string& letter);

private:
    void playGlyph(const std::string& name, const std::string& prefix);
};
