/*
 * Moves a week's title picture toward its row and flashes it once the week is chosen. The
 * constructor fixes the flash cycle from the current time step, and update() does the easing and
 * the colour.
 */
#include "menus/MenuItem.h"

#include <algorithm>
#include <string>

#include "shell/Paths.h"
#include "engine/graphics/Graphic.h"
#include "engine/G.h"
#include "engine/core/Numbers.h"
#include "engine/system/Json.h"

namespace {

constexpr double kFixedStep = 1.0 / 120;
constexpr double kRowSpacing = 120;
constexpr double kSelectedRowY = 480;

std::string weekPicture(int weekNum) { return Paths::image("storymenu/week" + std::to_string(weekNum)); }

} // namespace

void MenuItem::decodeAhead(int weekNum) { flx::Graphic::decodeAhead(weekPicture(weekNum)); }

MenuItem::MenuItem(double x, double y, int weekNum)
    : flx::TypedSpriteGroup<flx::Sprite>(x, y),
      week(std::make_shared<flx::Sprite>(0, 0, weekPicture(weekNum))),
      fakeFramerate(flashCycleFor(flx::G::elapsed)) {
    add(week);
}

int MenuItem::flashCycleFor(double elapsed) {
    const double step = elapsed > 0 ? elapsed : kFixedStep;
    // A step of 1/60 s gives 6; a step of 0.5 s rounds to 0 and is raised to 1, which keeps the
    // modulo in update() valid.
    return std::max(1, flx::roundHalfUp(1 / step / 10));
}

double MenuItem::easeFor(double fpsCap) { return std::clamp(0.17 * 60 / std::max(fpsCap, 1.0), 0.0, 1.0); }

void MenuItem::update(double elapsed) {
    flx::TypedSpriteGroup<flx::Sprite>::update(elapsed);
    // Row 1 aims at y 600: from 480 with a cap of 60, one update moves it 20.4.
    y += (targetY * kRowSpacing + kSelectedRowY - y) * easeFor(flx::Json::getNumber(flx::G::save.data(), "fpsCap"));

    // With a cycle of 12, counts 1 to 5 stay white, 6 to 11 are cyan, and 12 starts over.
    if (isFlashing) flashingInt += 1;
    // The second half of every cycle is lit (a cycle of 1 would light a still row: it never does).
    const bool lit = isFlashing && flx::intMod(flashingInt, fakeFramerate) >= fakeFramerate / 2;
    week->setColor(lit ? kFlashColor : 0xFFFFFFFF);
}
