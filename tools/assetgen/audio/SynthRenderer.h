#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

#include "Score.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace assetgen {

// Plays a Score through FluidSynth with a General MIDI sound font, straight into memory: no audio
// driver, no threads, so the same score always gives the same samples.
class SynthRenderer {
public:
    static constexpr int sampleRate = 44100;

    explicit SynthRenderer(const std::filesystem::path& soundFont);
    ~SynthRenderer();
    SynthRenderer(const SynthRenderer&) = delete;
    SynthRenderer& operator=(const SynthRenderer&) = delete;

    // Receives the output block by block: interleaved stereo samples, `frames` frames of them.
    using BlockSink = std::function<void(const float* stereo, std::size_t frames)>;

    // Plays `frames` frames of the piece into `sink`, starting `skipFrames` frames in (a loop is cut
    // from its second pass so that the tail of the first pass rings into its start). Each call resets
    // the channels first, but a synthesiser that has played before keeps traces of it (effect tails):
    // the same score gives the same samples on a new synthesiser.
    void render(const Score& score, std::size_t frames, std::size_t skipFrames, const BlockSink& sink);

private:
    void setUp(const Score& score);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
};

}  // namespace assetgen
