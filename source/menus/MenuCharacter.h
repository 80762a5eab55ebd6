#pragma once

#include <map>
#include <string>

#include "menus/CharacterSetting.h"
#include "engine/graphics/Sprite.h"

// One of the three dancing characters above the story menu's track list.
class MenuCharacter : public flx::Sprite {
public:
    // Placement of every character key the week table names (and a few more).
    static const std::map<std::string, CharacterSetting> settings;

    // Whether this place shows its character facing the other way.
    bool flipped;

    // Loads the character atlas and sizes the sprite to its width x scale; nothing plays yet.
    MenuCharacter(double x, double y, double scale, bool flipped);
    // Starts decoding the character atlas's picture on a worker, for the screen before the menu.
    static void decodeAhead();

    // Shows the character of that key (the empty key hides the sprite). A key without a placement
    // row stands at no offset, unscaled, unflipped.
    void setCharacter(const std::string& key);
};
