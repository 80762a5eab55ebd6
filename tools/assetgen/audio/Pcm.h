#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

// Sample-level finishing steps applied to the synthesiser's blocks on their way to the encoder.
namespace pcm {

// One block of synthesiser output (interleaved stereo) as the file keeps it: as it is, or the two
// channels averaged into one.
std::vector<float> channelsOf(const float* stereo, std::size_t frames, bool keepStereo);

// The loudest sample's magnitude.
float loudest(const std::vector<float>& samples);

// The gain that brings the loudest sample to `peak`; silence stays silence.
float gainFor(float loudest, float peak);

// Scales a block by `gain` and fades the last `fadeFrames` of the whole piece (`totalFrames` long)
// to silence, so a sound cut before its natural end does not click. `firstFrame` is where the
// block starts in the piece.
void level(std::vector<float>& block, int channels, float gain, std::size_t firstFrame, std::size_t totalFrames,
           std::size_t fadeFrames);

}  // namespace pcm
}  // namespace assetgen
