#include <gtest/gtest.h>

#include "engine/game/FpsCounter.h"

namespace {

TEST(FpsCounter, CountsTheFramesOfTheLastSecond) {
    flx::FpsCounter counter(10, 3, 0xFFFFFFFF);
    // 60 frames a second for two seconds: the count settles at 60.
    for (int frame = 1; frame <= 120; ++frame) counter.frameDrawn(frame * 1000 / 60);
    EXPECT_EQ(counter.currentFPS(), 60);
    // A stall of a second and a half: only the frame after it is within the last second.
    counter.frameDrawn(2000 + 1500);
    EXPECT_EQ(counter.currentFPS(), 1);
}

TEST(FpsCounter, FrameExactlyOneSecondOldNoLongerCounts) {
    flx::FpsCounter counter(10, 3, 0xFFFFFFFF);
    counter.frameDrawn(0);
    counter.frameDrawn(999);
    EXPECT_EQ(counter.currentFPS(), 2);
    counter.frameDrawn(1000);
    EXPECT_EQ(counter.currentFPS(), 2);
}

} // namespace
