/*
 * Decodes each voice's track into its own ring ahead of time and sums the rings into the output.
 * start() only records where to decode from; decodeChunk(), called by the worker or by refill(),
 * picks that up, seeks, decodes and appends to the ring, and mix() drains it. mutex_ covers play
 * state and rings and is released while decoding, so mix() waits only for short copies. A
 * generation number ties each decoded chunk to the start or loop change it was made for.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace flx {

namespace {
constexpr std::int64_t ringFrames = 16384; // about a third of a second ahead
constexpr int chunkFrames = 2048;          // frames decoded per step of the decoder
} // namespace

// Where both locks are needed, decodeMutex is taken first and mutex_ second; the opposite order
// could deadlock with decodeChunk().
class Mixer::Voice {
public:
    // Decoder side: touched only with decodeMutex held.
    std::mutex decodeMutex;
    std::unique_ptr<OggStream> stream;
    std::vector<float> scratch;

    // Play side: touched only with the mixer's lock held.
    std::vector<float> ring;
    // Ring size in frames: a length of 1000 gives 4096, 10000 gives 10001 and 1000000 gives 16384.
    std::int64_t capacity = 0;
    // Both indexes only count up or jump forward: their difference is the number of frames
    // buffered, and each modulo capacity is a slot in the ring. Setting readIndex to writeIndex
    // therefore empties the ring.
    std::uint64_t readIndex = 0;
    std::uint64_t writeIndex = 0;
    std::int64_t length = 0;
    std::int64_t position = 0;
    float gain = 1;
    bool looped = false;
    bool running = false;
    bool inMixer = true;
    int completions = 0;
    // Bumped at every start: chunks decoded for an older generation are dropped.
    std::uint64_t generation = 0;
    // Where the decoder must seek before its next chunk (-1: carry on).
    std::int64_t decodeFrom = -1;
    // Whether a non-looped voice has been decoded to its end.
    bool decodedToEnd = false;
};

Mixer::Mixer(int rate) : rate_(rate) { voices_.reserve(64); }

Mixer::~Mixer() { stopWorker(); }

// The length is read and the buffers are allocated before the lock is taken, so mix() is not held
// up by them. The voice owns the stream from here on and stays silent until start().
Mixer::VoicePtr Mixer::createVoice(std::unique_ptr<OggStream> stream) {
    auto voice = std::make_shared<Voice>();
    voice->length = stream->frames();
    // Short sounds fit whole (with room for a loop's next turn), long ones stream through the ring.
    voice->capacity = std::min<std::int64_t>(std::max<std::int64_t>(voice->length + 1, 2 * chunkFrames), ringFrames);
    voice->ring.assign(static_cast<std::size_t>(voice->capacity) * 2, 0.0f);
    voice->scratch.assign(static_cast<std::size_t>(chunkFrames) * 2, 0.0f);
    voice->stream = std::move(stream);
    std::lock_guard lock(mutex_);
    voices_.push_back(voice);
    return voice;
}

void Mixer::removeVoice(const VoicePtr& voice) {
    if (!voice) return;
    std::lock_guard lock(mutex_);
    // A worker or refill() may still hold this voice in its copied list; clearing running makes
    // decodeChunk() turn it down, and clearing inMixer makes later start() and resume() calls do
    // nothing.
    voice->running = false;
    voice->inMixer = false;
    std::erase(voices_, voice);
}

std::size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::start(const VoicePtr& voice, std::int64_t frame) {
    if (!voice) return;
    {
        std::lock_guard lock(mutex_);
        if (!voice->inMixer) return;
        // Starting at the very end is allowed: the next mix() then counts a completion and either
        // stops the voice or loops it.
        voice->position = std::clamp<std::int64_t>(frame, 0, voice->length);
        voice->readIndex = voice->writeIndex;
        ++voice->generation;
        voice->decodeFrom = voice->position;
        voice->decodedToEnd = false;
        voice->running = true;
    }
    // A notification sent while the worker is not waiting is lost; the worker's 2 ms timeout
    // limits the delay in that case.
    wake_.notify_one();
}

void Mixer::pause(const VoicePtr& voice) {
    if (!voice) return;
    std::lock_guard lock(mutex_);
    voice->running = false;
}

void Mixer::resume(const VoicePtr& voice) {
    if (!voice) return;
    std::lock_guard lock(mutex_);
    // A voice that has played to its end is not resumed; it needs start() to play again.
    if (voice->inMixer && voice->position < voice->length) voice->running = true;
}

void Mixer::setGain(const VoicePtr& voice, float gain) {
    if (!voice) return;
    std::lock_guard lock(mutex_);
    voice->gain = gain;
}

void Mixer::setLooped(const VoicePtr& voice, bool looped) {
    if (!voice) return;
    std::lock_guard lock(mutex_);
    if (voice->looped == looped) return;
    voice->looped = looped;
    // What was decoded past the end (or not) no longer fits: decode again from the play position.
    voice->readIndex = voice->writeIndex;
    // A chunk being decoded right now still follows the old loop setting, so the new generation
    // makes decodeChunk() discard it.
    ++voice->generation;
    voice->decodeFrom = voice->position;
    voice->decodedToEnd = false;
}

std::int64_t Mixer::position(const VoicePtr& voice) const {
    if (!voice) return 0;
    std::lock_guard lock(mutex_);
    return voice->position;
}

// Needs no lock, because length is set in createVoice() before the voice is shared and does not
// change afterwards.
std::int64_t Mixer::length(const VoicePtr& voice) const { return voice ? voice->length : 0; }

bool Mixer::running(const VoicePtr& voice) const {
    if (!voice) return false;
    std::lock_guard lock(mutex_);
    return voice->running;
}

int Mixer::completions(const VoicePtr& voice) const {
    if (!voice) return 0;
    std::lock_guard lock(mutex_);
    return voice->completions;
}

std::int64_t Mixer::buffered(const Voice& voice) const {
    return static_cast<std::int64_t>(voice.writeIndex - voice.readIndex);
}

bool Mixer::decodeFinished(const Voice& voice) const { return !voice.looped && voice.decodedToEnd; }

void Mixer::mix(float* out, int frames) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * 2 * sizeof(float));
    std::lock_guard lock(mutex_);
    for (const VoicePtr& voice : voices_)
        if (voice->running) mixVoice(*voice, out, frames);
    // Sounds over the music can add up past full scale; a device writing floats would pass that on.
    for (float* sample = out; sample != out + static_cast<std::ptrdiff_t>(frames) * 2; ++sample)
        *sample = std::clamp(*sample, -1.0f, 1.0f);
}

// Adds one voice onto what is already in out. Each pass copies a run that stops at the track's
// end, the end of the request or the end of the buffered frames, whichever comes first.
void Mixer::mixVoice(Voice& v, float* out, int frames) {
    int done = 0;
    while (v.running) {
        if (v.position >= v.length) {
            // At the end: a looped voice carries on from its start, any other one stops.
            ++v.completions;
            if (v.looped && v.length > 0) {
                v.position = 0;
            } else {
                v.running = false;
                break;
            }
        }
        // Tested after the end check, so a 1000-frame voice mixed with frames = 1000 is counted
        // and stopped in this call, not in the next one.
        if (done == frames) break;
        const std::int64_t want = std::min<std::int64_t>(frames - done, v.length - v.position);
        const std::int64_t n = std::min(want, buffered(v));
        if (n <= 0) break; // the decoder is behind: the position waits for it
        const auto at = static_cast<std::int64_t>(v.readIndex % static_cast<std::uint64_t>(v.capacity));
        // The run may wrap around the ring: with capacity 4096, a slot of 3904 and n = 500, 192
        // frames come from the tail and 308 from the front.
        const std::int64_t first = std::min(n, v.capacity - at);
        const float* const parts[2] = {v.ring.data() + at * 2, v.ring.data()};
        const std::int64_t sizes[2] = {first, n - first};
        float* dst = out + static_cast<std::ptrdiff_t>(done) * 2;
        for (int p = 0; p < 2; ++p) {
            const float* src = parts[p];
            for (std::int64_t i = 0; i < sizes[p] * 2; ++i) dst[i] += src[i] * v.gain;
            dst += sizes[p] * 2;
        }
        v.readIndex += static_cast<std::uint64_t>(n);
        v.position += n;
        done += static_cast<int>(n);
    }
}

// Works in three steps: claim the work under mutex_, decode into scratch without it, then publish
// under it again. decodeMutex is held throughout, so two callers cannot use the same stream or
// scratch at once.
bool Mixer::decodeChunk(Voice& v, std::int64_t minRoom) {
    std::lock_guard decodeLock(v.decodeMutex);
    std::uint64_t generation = 0;
    std::int64_t seekTo = -1;
    std::int64_t room = 0;
    bool looped = false;
    {
        std::lock_guard lock(mutex_);
        if (!v.running || decodeFinished(v)) return false;
        room = std::min<std::int64_t>(v.capacity - buffered(v), chunkFrames);
        // With 15000 of 16384 frames buffered, 1384 are free: the worker, asking for 2048, waits,
        // while refill(), asking for 1, decodes them.
        if (room <= 0 || room < std::min(minRoom, v.capacity / 2)) return false;
        generation = v.generation;
        seekTo = v.decodeFrom;
        // The seek request is consumed here; a start() during the decode stores a new one for the
        // next chunk.
        v.decodeFrom = -1;
        looped = v.looped && v.length > 0;
    }
    OggStream& stream = *v.stream;
    if (seekTo >= 0) stream.seek(seekTo);
    std::int64_t got = 0;
    bool ended = false;
    // A looped track shorter than the room is decoded several times over, so the ring holds its
    // following turns without a gap.
    while (got < room) {
        got += stream.read(v.scratch.data() + got * 2, static_cast<int>(room - got));
        if (stream.position() < stream.frames()) continue;
        if (!looped) {
            ended = true;
            break;
        }
        stream.seek(0);
    }
    std::lock_guard lock(mutex_);
    // Returning true makes the caller try again, now with the new seek position.
    if (v.generation != generation) return true; // restarted meanwhile: this chunk is stale
    const std::int64_t at = static_cast<std::int64_t>(v.writeIndex % static_cast<std::uint64_t>(v.capacity));
    const std::int64_t first = std::min(got, v.capacity - at);
    std::memcpy(v.ring.data() + at * 2, v.scratch.data(), static_cast<std::size_t>(first) * 2 * sizeof(float));
    std::memcpy(v.ring.data(), v.scratch.data() + first * 2,
                static_cast<std::size_t>(got - first) * 2 * sizeof(float));
    v.writeIndex += static_cast<std::uint64_t>(got);
    v.decodedToEnd = ended;
    return true;
}

// Works on a copy of the list so that decoding happens without mutex_; the shared pointers keep
// the voices alive meanwhile. If frames exceeds a ring's capacity, the loop ends once that ring is
// full.
void Mixer::refill(int frames) {
    std::vector<VoicePtr> voices;
    {
        std::lock_guard lock(mutex_);
        voices = voices_;
    }
    for (const VoicePtr& voice : voices) {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (!voice->running || decodeFinished(*voice) || buffered(*voice) >= frames) break;
            }
            if (!decodeChunk(*voice, 1)) break;
        }
    }
}

void Mixer::startWorker() {
    if (worker_.joinable()) return;
    {
        std::lock_guard lock(wakeMutex_);
        stopWorker_ = false;
    }
    worker_ = std::thread([this] { workerLoop(); });
}

void Mixer::stopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(wakeMutex_);
        stopWorker_ = true;
    }
    wake_.notify_one();
    // Must be called without wakeMutex_ held, since the worker needs it to see the flag and leave.
    worker_.join();
}

void Mixer::workerLoop() {
    std::vector<VoicePtr> voices;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            voices = voices_;
        }
        {
            std::lock_guard lock(wakeMutex_);
            if (stopWorker_) return;
        }
        // Every voice gets its chunk in each pass, so one long track cannot starve the others.
        bool worked = false;
        // Whole chunks only: fewer, larger decodes while the rings stay nearly full.
        for (const VoicePtr& voice : voices) worked = decodeChunk(*voice, chunkFrames) || worked;
        // Dropping the references before waiting keeps removed voices from living on through this
        // copy.
        voices.clear();
        if (worked) continue;
        std::unique_lock lock(wakeMutex_);
        // Checked again under the lock that the wait releases: a stop set since the check above
        // has already sent its notification.
        if (stopWorker_) return;
        wake_.wait_for(lock, std::chrono::milliseconds(2));
        if (stopWorker_) return;
    }
}

} // namespace flx
