#include "engine/audio/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Mixer.h"

namespace flx {

SdlAudioDevice::~SdlAudioDevice() {
    stop();
    if (device_) SDL_CloseAudioDevice(device_);
    if (initialized_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::open(SampleFormat format, std::string* error) {
    if (!initialized_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (error) *error = SDL_GetError();
            return false;
        }
        initialized_ = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = requestedRate;
    wanted.format = format == SampleFormat::Float32 ? AUDIO_F32SYS : AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = maxBufferFrames;
    wanted.callback = &SdlAudioDevice::callback;
    wanted.userdata = this;
    // The rate may follow the hardware; format, channels and buffer size stay as asked (SDL converts).
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained_, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        if (error) *error = SDL_GetError();
        // Left running for the rest of the game: shutting the audio subsystem down waits for SDL's
        // device-watching thread, about a tenth of a second on a machine without a sound card, and
        // the game finds that out before its first frame.
        initialized_ = false;
        return false;
    }
    format_ = format;
    scratch_.assign(static_cast<std::size_t>(std::max<int>(obtained_.samples, maxBufferFrames)) * 2, 0.0f);
    return true;
}

std::string SdlAudioDevice::describe() const {
    return std::to_string(obtained_.freq) + " Hz, " + std::to_string(obtained_.channels) + " channels, " +
           (format_ == SampleFormat::Float32 ? "float32, " : "int16, ") + std::to_string(obtained_.samples) +
           " frames";
}

void SdlAudioDevice::start(Mixer& mixer) {
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    mixer_ = &mixer;
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioDevice::stop() {
    if (!device_) return;
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
    mixer_ = nullptr;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->fill(stream, bytes);
}

void SdlAudioDevice::fill(Uint8* stream, int bytes) {
    if (!mixer_) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    if (format_ == SampleFormat::Float32) {
        mixer_->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
        return;
    }
    auto* out = reinterpret_cast<Sint16*>(stream);
    int frames = bytes / static_cast<int>(2 * sizeof(Sint16));
    const int block = static_cast<int>(scratch_.size() / 2);
    while (frames > 0) {
        const int n = std::min(frames, block);
        mixer_->mix(scratch_.data(), n);
        for (int i = 0; i < n * 2; ++i)
            out[i] = static_cast<Sint16>(std::lrint(std::clamp(scratch_[i], -1.0f, 1.0f) * 32767.0f));
        out += n * 2;
        frames -= n;
    }
}

} // namespace flx
