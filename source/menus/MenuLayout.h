#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"

// Pieces the menu screens share.
class MenuLayout {
public:
    // A menu picture at (x, 0), widened to 1.1 times its width (aspect kept), centred, smoothed.
    static std::shared_ptr<flx::Sprite> background(const std::string& image, double x = 0);
    // White 32 px text in the monospaced face, as wide as the game, centred on both axes.
    static std::shared_ptr<flx::Text> centredText(const std::string& text);
};
