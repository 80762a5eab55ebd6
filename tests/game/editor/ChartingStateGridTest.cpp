#include <gtest/gtest.h>

#include "game/editor/EditorFixture.h"
#include "gameplay/Conductor.h"

namespace {

using GridTest = EditorFixture;

TEST_F(GridTest, OpensOnANewChartWithOneEmptySixteenStepSection) {
    flx::test::Harness h(editor());
    auto* e = h.stateAs<ChartingState>();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->song()["song"], "Test");
    EXPECT_EQ(e->song()["bpm"], 150);
    EXPECT_EQ(e->song()["validScore"], false);
    ASSERT_EQ(e->song()["notes"].size(), 1u);
    EXPECT_EQ(e->song()["notes"][0]["lengthInSteps"], 16);
    EXPECT_EQ(e->gridBG->width, 320);
    EXPECT_EQ(e->gridBG->height, 640);
    EXPECT_EQ(e->gridBlackLine->x, 160);
    EXPECT_EQ(e->gridBlackLine->height, 640);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 100);
}

} // namespace
