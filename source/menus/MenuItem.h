#pragma once

#include <memory>

#include "engine/graphics/SpriteGroup.h"

// A week's title picture in the story menu: eases toward its row below the selection and, once its
// week is chosen, flashes cyan.
class MenuItem : public flx::TypedSpriteGroup<flx::Sprite> {
public:
    static constexpr uint32_t kFlashColor = 0xFF33FFFF;

    // Rows from the selected one (0: the selected row).
    double targetY = 0;
    std::shared_ptr<flx::Sprite> week;
    int flashingInt = 0;
    bool isFlashing = false;
    // Updates per flash cycle: 12 under the fixed step of 1/120 s.
    int fakeFramerate;

    MenuItem(double x, double y, int weekNum = 0);
    // Starts decoding a week's title picture on a worker, for the screen before the story menu.
    static void decodeAhead(int weekNum);

    void startFlashing() { isFlashing = true; }
    void update(double elapsed) override;

    // Updates per flash cycle for a time step: round(1 / elapsed / 10), at least 1; a step that is
    // not positive counts as 1/120 s.
    static int flashCycleFor(double elapsed);
    // Share of the gap to its row closed per update for a frame-rate cap: 0.17 x 60 / cap, within
    // [0, 1] (a cap below 1 counts as 1).
    static double easeFor(double fpsCap);
};
