#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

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

    // Interleaved stereo samples of `frames` frames, starting `skipFrames` frames into the piece
    // (a loop is cut from its second pass so that the tail of the first pass rings into its start).
    std::vector<float> render(const Score& score, std::size_t frames, std::size_t skipFrames = 0);

private:
    void setUp(const Score& score);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
};

}  // namespace assetgen
