#include "Pcm.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace assetgen::pcm {

std::vector<float> toMono(const std::vector<float>& stereo) {
    std::vector<float> mono(stereo.size() / 2);
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
    return mono;
}

void normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest < 1e-6f) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

void fadeOut(std::vector<float>& samples, int channels, double seconds, int sampleRate) {
    const std::size_t frames = samples.size() / channels;
    const std::size_t fade = std::min(frames, static_cast<std::size_t>(seconds * sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);  // 1 -> 0 towards the end
        const std::size_t frame = frames - 1 - i;
        for (int c = 0; c < channels; ++c) samples[frame * channels + c] *= g;
    }
}

}  // namespace assetgen::pcm
