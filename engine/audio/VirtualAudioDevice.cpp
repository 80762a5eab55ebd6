/*
 * Turns simulated seconds into mixed frames on the calling thread, decoding and mixing in blocks
 * and keeping the samples for reading.
 */
#include "engine/audio/VirtualAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace flx {

namespace {
constexpr std::int64_t blockFrames = 1024; // mixed per block, each one decoded just before
} // namespace

VirtualAudioDevice::VirtualAudioDevice(int rate) : rate_(rate) {}

void VirtualAudioDevice::setRecording(bool on) {
    recording_ = on;
    output_.clear();
}

void VirtualAudioDevice::advance(double seconds) {
    if (seconds > 0) seconds_ += seconds;
    // Rounds the running total, not each step: at 44100 Hz, ten calls of 0.001 s mix 441 frames,
    // where rounding 44.1 each time would give 440.
    mixFrames(std::llround(seconds_ * rate_) - mixedFrames_);
}

void VirtualAudioDevice::mixFrames(std::int64_t frames) {
    if (!recording_) output_.clear();
    if (frames <= 0) return;
    std::size_t at = output_.size();
    output_.resize(at + static_cast<std::size_t>(frames) * 2, 0.0f);
    for (std::int64_t done = 0; done < frames;) {
        const auto n = static_cast<int>(std::min(blockFrames, frames - done));
        // With no mixer attached the frames stay silent but still count as mixed.
        if (mixer_) {
            // No decoder thread serves this device, so the block's samples are decoded here first.
            mixer_->refill(n);
            mixer_->mix(output_.data() + at, n);
        }
        at += static_cast<std::size_t>(n) * 2;
        done += n;
    }
    mixedFrames_ += frames;
}

} // namespace flx
