#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/OggStream.h"

namespace flx {

// Mixes any number of streamed voices into interleaved stereo float frames at one rate.
//
// Three parties share a voice: the game thread starts, pauses and seeks it; a decoder (the worker
// thread, or the caller of refill()) fills its ring buffer ahead of the play position; the audio
// thread's mix() drains the rings. The audio side takes only the mixer's short lock, under which
// nothing decodes, reads files or allocates. A voice's position is the count of its frames mixed.
class Mixer {
public:
    class Voice;
    using VoicePtr = std::shared_ptr<Voice>;

    explicit Mixer(int rate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int rate() const { return rate_; }

    // A silent voice over an opened stream (the stream must have been opened at this mixer's rate).
    VoicePtr createVoice(std::unique_ptr<OggStream> stream);
    // Takes the voice out of the mix; the handle stays harmless.
    void removeVoice(const VoicePtr& voice);
    std::size_t voiceCount() const;

    // Plays from the given frame (clamped into the track), dropping what was decoded ahead.
    void start(const VoicePtr& voice, std::int64_t frame);
    // Holds the voice where it is; resume() continues from there with what was decoded ahead.
    void pause(const VoicePtr& voice);
    void resume(const VoicePtr& voice);
    void setGain(const VoicePtr& voice, float gain);
    void setLooped(const VoicePtr& voice, bool looped);

    // Frame of the track the next mixed frame comes from.
    std::int64_t position(const VoicePtr& voice) const;
    std::int64_t length(const VoicePtr& voice) const;
    // True while the voice is being mixed (started, not paused, not at its end).
    bool running(const VoicePtr& voice) const;
    // How many times the voice has reached its end (every loop end of a looped voice counts).
    int completions(const VoicePtr& voice) const;

    // Audio thread: writes `frames` stereo frames (overwriting `out`), every sample within full
    // scale [-1, 1]: the voices' sum is clipped there, quieter mixes pass unchanged.
    void mix(float* out, int frames);

    // Decodes on the calling thread until every running voice holds at least `frames` frames ahead
    // (or all that is left of it). Devices without a worker call this before each mix.
    void refill(int frames);

    // A worker thread that keeps every ring topped up; for devices that pull from their own thread.
    void startWorker();
    void stopWorker();

private:
    // Decodes one chunk for the voice if its ring has at least minRoom frames free; false when there
    // was nothing to do.
    bool decodeChunk(Voice& voice, std::int64_t minRoom);
    std::int64_t buffered(const Voice& voice) const;
    bool decodeFinished(const Voice& voice) const;
    void mixVoice(Voice& voice, float* out, int frames);
    void workerLoop();

    const int rate_;
    mutable std::mutex mutex_;  // guards the voice list and every voice's play state and ring
    std::vector<VoicePtr> voices_;

    std::thread worker_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopWorker_ = false;
};

} // namespace flx
