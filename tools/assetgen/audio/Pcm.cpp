/*
 * Stateless helpers for finishing audio: reduce a block's channels, measure its peak, derive a
 * gain and apply it with a closing fade. The gain and the fade need the peak and length of the
 * whole piece, so those must be known before level() runs on the first block.
 */
#include "Pcm.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pcm {

std::vector<float> channelsOf(const float* stereo, std::size_t frames, bool keepStereo) {
    // The two pointers select the range constructor, copying two floats per frame.
    if (keepStereo) return {stereo, stereo + 2 * frames};
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return mono;
}

float loudest(const std::vector<float>& samples) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::fabs(s));
    return most;
}

float gainFor(float loudest, float peak) {
    // Near-silence keeps gain 1, avoiding a division by zero or a huge boost.
    return loudest < 1e-6f ? 1.0f : peak / loudest;
}

void level(std::vector<float>& block, int channels, float gain, std::size_t firstFrame, std::size_t totalFrames,
           std::size_t fadeFrames) {
    const std::size_t fade = std::min(fadeFrames, totalFrames);
    const std::size_t frames = block.size() / channels;
    for (std::size_t f = 0; f < frames; ++f) {
        // Unsigned, so the block must not reach past totalFrames. With 1000 frames and a fade of
        // 100, frame 899 is untouched, frame 900 gets 99/100 and frame 999 gets 0.
        const std::size_t fromEnd = totalFrames - 1 - (firstFrame + f);  // 0 on the last frame
        for (int c = 0; c < channels; ++c) {
            float& s = block[f * channels + c];
            s *= gain;
            if (fromEnd < fade) s *= static_cast<float>(fromEnd) / static_cast<float>(fade);  // 1 -> 0 towards the end
        }
    }
}

}  // namespace assetgen::pcm
