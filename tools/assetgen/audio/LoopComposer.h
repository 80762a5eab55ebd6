#pragma once

#include <cstddef>

#include "Score.h"
#include "Style.h"

namespace assetgen {

// A loop ready to render: the score holds the loop twice, and the file is the second pass, so the
// tail of the end rings on into the start and the loop joins without a click.
struct LoopScore {
    Score score;
    std::size_t loopFrames = 0;
};

// Composes instrumental menu loops: a lead melody in call-and-answer phrases over a groove.
LoopScore composeLoop(const LoopStyle& style, int sampleRate);

}  // namespace assetgen
