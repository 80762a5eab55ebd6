#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace flx {

// The sound card through SDL: stereo at the obtained rate, in float or 16-bit samples, pulled by
// SDL's audio thread in buffers of at most 512 frames.
class SdlAudioDevice : public AudioDevice {
public:
    enum class SampleFormat { Float32, Int16 };

    static constexpr int requestedRate = 44100;
    static constexpr int maxBufferFrames = 512;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output (paused); false with the reason in `error` when there is none.
    bool open(SampleFormat format, std::string* error);

    int rate() const override { return obtained_.freq; }
    int bufferFrames() const { return obtained_.samples; }
    SampleFormat format() const { return format_; }
    // "44100 Hz, 2 channels, float32, 512 frames"
    std::string describe() const;

    void start(Mixer& mixer) override;
    void stop() override;
    bool needsDecoderThread() const override { return true; }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    void fill(Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec obtained_{};
    SampleFormat format_ = SampleFormat::Float32;
    bool initialized_ = false;
    Mixer* mixer_ = nullptr;
    std::vector<float> scratch_; // one buffer of float frames for 16-bit output
};

} // namespace flx
