/*
 * Checks how a trace line is put together and how source paths are shortened for it, reading the
 * output through a replaceable sink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Trace.h"

TEST(Trace, FormatsFileLineAndTextThroughTheSink) {
    std::vector<std::string> lines;
    flx::setTraceSink([&](const std::string& l) { lines.push_back(l); });
    flx::trace("source/MusicBeatState", 31, "reg (x: 0)");
    // The sink refers to the local `lines`, so it has to be replaced before the test returns.
    flx::setTraceSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "source/MusicBeatState:31: reg (x: 0)");
}

TEST(Trace, FileNameIsRepositoryRelativeWithoutExtension) {
    EXPECT_EQ(flx::traceFileName("/work/main/engine/backend/Sdl.cpp"), "engine/backend/Sdl");
    EXPECT_EQ(flx::traceFileName("/x/source/PlayState.cpp"), "source/PlayState");
    // Under source/ the subfolders are dropped, while engine/ keeps them.
    EXPECT_EQ(flx::traceFileName("/x/source/gameplay/Conductor.cpp"), "source/Conductor");
    EXPECT_EQ(flx::traceFileName("plain"), "plain");
}
