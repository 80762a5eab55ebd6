#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace flx {

// A device without sound hardware: it mixes only when told, exactly the frames that cover the time
// it is advanced by, so positions follow the simulated clock to the frame. What it mixed is kept
// for reading: the last advance's frames, or everything while recording.
class VirtualAudioDevice : public AudioDevice {
public:
    static constexpr int defaultRate = 48000; // 400 frames per 1/120 s step

    explicit VirtualAudioDevice(int rate = defaultRate);

    int rate() const override { return rate_; }
    void start(Mixer& mixer) override { mixer_ = &mixer; }
    void stop() override { mixer_ = nullptr; }
    bool needsDecoderThread() const override { return false; }

    // Mixes the frames between the time mixed so far and that time plus `seconds` (rounded to the
    // nearest frame, so fractional frames add up over many calls).
    void advance(double seconds);
    // Mixes exactly this many frames.
    void mixFrames(std::int64_t frames);

    std::int64_t mixedFrames() const { return mixedFrames_; }
    // Interleaved stereo output of the last advance (or of everything since recording began).
    const std::vector<float>& output() const { return output_; }
    void setRecording(bool on);

private:
    int rate_;
    Mixer* mixer_ = nullptr;
    double seconds_ = 0;
    std::int64_t mixedFrames_ = 0;
    std::vector<float> output_;
    bool recording_ = false;
};

} // namespace flx
