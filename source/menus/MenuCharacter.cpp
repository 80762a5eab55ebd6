/*
 * Shows one story menu character out of an atlas that holds them together. The constructor loads
 * the frames and fixes the base width, and setCharacter() then switches animation, offset, scale
 * and facing by key.
 */
#include "menus/MenuCharacter.h"

#include "shell/Paths.h"
#include "engine/graphics/Graphic.h"
#include "engine/core/Numbers.h"

// Each row gives x offset, y offset, scale and flip; values left out take the defaults of
// CharacterSetting.
const std::map<std::string, CharacterSetting> MenuCharacter::settings{
    {"bf", {0, -20, 1, true}},        {"gf", {50, 80, 1.5, true}},
    {"dad", {-15, 130}},              {"spooky", {20, 30}},
    {"pico", {0, 0, 1, true}},        {"mom", {-30, 140, 0.85}},
    {"parents-christmas", {100, 130, 1.8}}, {"senpai", {-40, -45, 1.4}},
    {"zev", {0, 50, 1.4}},
};

namespace {
const char* const kAtlas = "campaign_menu_UI_characters";
} // namespace

MenuCharacter::MenuCharacter(double x, double y, double scale, bool mirrored) : flx::Sprite(x, y), flipped(mirrored) {
    antialiasing = true;
    setFrames(Paths::getSparrowAtlas(kAtlas));
    animation.addByPrefix("bf", "BF-Idle-dance-white", 24);
    animation.addByPrefix("bfConfirm", "BF-HEY--", 24, false);
    animation.addByPrefix("gf", "GF-Dancing-Beat-WHITE", 24);
    animation.addByPrefix("zev", "Zev Idle_", 24);
    setGraphicSize(flx::truncInt(width * scale));
    // Makes width the scaled width, which setCharacter() later multiplies by each row's scale.
    updateHitbox();
}

void MenuCharacter::decodeAhead() { flx::Graphic::decodeAhead(Paths::image(kAtlas)); }

void MenuCharacter::setCharacter(const std::string& key) {
    if (key.empty()) {
        visible = false;
        return;
    }
    visible = true;
    animation.play(key);

    const auto row = settings.find(key);
    const CharacterSetting setting = row != settings.end() ? row->second : CharacterSetting();
    // Shifts the drawing only, so the sprite's own x and y stay as constructed for the next
    // character.
    offset = {static_cast<double>(setting.x), static_cast<double>(setting.y)};
    // From the width fixed at construction: the hit box is left as it was.
    setGraphicSize(flx::truncInt(width * setting.scale));
    // The two flips cancel out: a flipped row in a mirrored place is drawn unflipped.
    flipX = setting.flipped != flipped;
}
