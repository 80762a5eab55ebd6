/*
 * Builds the enlarged, centred background picture and the centred white text that menu screens
 * share.
 */
#include "menus/MenuLayout.h"

#include "shell/Paths.h"
#include "engine/G.h"
#include "engine/core/Numbers.h"

std::shared_ptr<flx::Sprite> MenuLayout::background(const std::string& image, double x) {
    auto bg = std::make_shared<flx::Sprite>(x, 0, Paths::image(image));
    bg->setGraphicSize(flx::truncInt(bg->width * 1.1));
    // Must precede the centring, which relies on the enlarged size.
    bg->updateHitbox();
    bg->screenCenter();
    bg->antialiasing = true;
    return bg;
}

std::shared_ptr<flx::Text> MenuLayout::centredText(const std::string& text) {
    // The field is as wide as the screen, so each line is centred on it.
    auto field = std::make_shared<flx::Text>(0, 0, flx::G::width, text, 32);
    field->setFormat("VCR OSD Mono", 32, 0xFFFFFFFF, flx::TextAlign::CENTER, flx::TextBorderStyle::NONE);
    field->screenCenter();
    return field;
}
