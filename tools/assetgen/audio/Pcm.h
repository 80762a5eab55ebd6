#pragma once

#include <vector>

namespace assetgen {

// Sample-level finishing steps applied after the synthesiser.
namespace pcm {

// Averages the two channels of interleaved stereo.
std::vector<float> toMono(const std::vector<float>& stereo);

// Scales so that the loudest sample reaches `peak` (silence stays silence).
void normalise(std::vector<float>& samples, float peak);

// Fades the last `seconds` to silence, so a sound cut before its natural end does not click.
void fadeOut(std::vector<float>& samples, int channels, double seconds, int sampleRate);

}  // namespace pcm
}  // namespace assetgen
