#include "Audio.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "ThreadPool.h"
#include "ChartMaker.h"
#include "LoopComposer.h"
#include "OggVorbis.h"
#include "Pcm.h"
#include "SongComposer.h"
#include "SoundEffects.h"
#include "Style.h"
#include "SynthRenderer.h"

namespace assetgen {

namespace {

namespace fs = std::filesystem;

const fs::path soundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int rate = SynthRenderer::sampleRate;

// Vorbis qualities: the accompaniment in stereo, the voices in mono, a bit more for short pieces.
constexpr float instQuality = 0.3f;
constexpr float voiceQuality = 0.1f;
constexpr float musicQuality = 0.4f;
constexpr float soundQuality = 0.4f;

// Peak levels: the three song tracks play together, so each leaves headroom for the others.
constexpr float instPeak = 0.62f;
constexpr float voicesPeak = 0.55f;
constexpr float secVoicesPeak = 0.3f;
constexpr float musicPeak = 0.85f;
constexpr float soundPeak = 0.8f;

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Plays a piece on a synthesiser of its own: one that has played before keeps traces of it, so a
// reused one would make a piece's samples depend on what ran before it on the same worker.
void play(const Score& score, std::size_t frames, std::size_t skipFrames, const SynthRenderer::BlockSink& sink) {
    SynthRenderer(soundFont).render(score, frames, skipFrames, sink);
}

// How a piece reaches its file.
struct Finish {
    bool keepStereo;
    float peak;
    double fadeSeconds;
    float quality;
};

// Plays a piece twice: once to measure its loudest sample, then levelled, faded and encoded block by
// block, so that no whole track is ever held in memory.
void renderToFile(const fs::path& file, const Score& score, std::size_t frames, std::size_t skipFrames,
                  const Finish& finish) {
    float loudest = 0;
    play(score, frames, skipFrames, [&](const float* stereo, std::size_t count) {
        loudest = std::max(loudest, pcm::loudest(pcm::channelsOf(stereo, count, finish.keepStereo)));
    });
    const float gain = pcm::gainFor(loudest, finish.peak);
    const int channels = finish.keepStereo ? 2 : 1;
    const auto fadeFrames = static_cast<std::size_t>(finish.fadeSeconds * rate);
    OggVorbisWriter writer(file, channels, rate, finish.quality);
    std::size_t at = 0;
    play(score, frames, skipFrames, [&](const float* stereo, std::size_t count) {
        std::vector<float> block = pcm::channelsOf(stereo, count, finish.keepStereo);
        pcm::level(block, channels, gain, at, frames, fadeFrames);
        writer.write(block.data(), count);
        at += count;
    });
    writer.close();
}

enum class Track { Inst, Voices, SecVoices };

void renderTrack(const SongStyle& style, Track track, const fs::path& outDir) {
    const Composition song = SongComposer(style).compose();
    const bool inst = track == Track::Inst;
    const Score& score = inst ? song.inst : track == Track::Voices ? song.voices : song.secVoices;
    const char* name = inst ? "Inst.ogg" : track == Track::Voices ? "Voices.ogg" : "SecVoices.ogg";
    const float peak = inst ? instPeak : track == Track::Voices ? voicesPeak : secVoicesPeak;
    // All three tracks have the composition's length to the sample.
    renderToFile(outDir / "assets" / "songs" / style.folder / name, score, song.frames(rate), 0,
                 {inst, peak, 0.3, inst ? instQuality : voiceQuality});
}

void writeCharts(const SongStyle& style, const fs::path& outDir) {
    const Composition song = SongComposer(style).compose();
    const ChartMaker maker(style, song);
    const fs::path folder = outDir / "assets" / "data" / style.folder;
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        writeText(folder / (style.folder + ChartMaker::fileSuffix(d) + ".json"), maker.chart(d).dump());
    writeText(outDir / "compositions" / (style.folder + ".json"), maker.sheet().dump(1));
}

void renderLoop(const LoopStyle& style, const fs::path& outDir) {
    const LoopScore loop = composeLoop(style, rate);
    // No fade: the end runs on into the start.
    renderToFile(outDir / "assets" / (style.path + ".ogg"), loop.score, loop.loopFrames, loop.loopFrames,
                 {true, musicPeak, 0, musicQuality});
}

void renderEffects(const std::vector<const SoundEffect*>& effects, const fs::path& outDir) {
    for (const SoundEffect* fx : effects) {
        const auto frames = static_cast<std::size_t>(fx->seconds * rate);
        const bool music = fx->path.rfind("music/", 0) == 0;
        renderToFile(outDir / fx->root / (fx->path + ".ogg"), fx->build(), frames, 0,
                     {fx->stereo, music ? musicPeak : soundPeak, std::min(0.06, fx->seconds / 4), soundQuality});
    }
}

}  // namespace

void generateAudio(const fs::path& outDir, ThreadPool& pool) {
    for (const SongStyle& style : songCatalog()) {
        for (Track track : {Track::Inst, Track::Voices, Track::SecVoices})
            pool.submit([&style, track, outDir] { renderTrack(style, track, outDir); });
        pool.submit([&style, outDir] { writeCharts(style, outDir); });
    }
    for (const LoopStyle& style : loopCatalog()) pool.submit([&style, outDir] { renderLoop(style, outDir); });
    // Sound effects are tiny: a few jobs share them.
    const auto& all = soundEffects();
    constexpr std::size_t shares = 3;
    for (std::size_t share = 0; share < shares; ++share) {
        std::vector<const SoundEffect*> mine;
        for (std::size_t i = share; i < all.size(); i += shares) mine.push_back(&all[i]);
        pool.submit([mine, outDir] { renderEffects(mine, outDir); });
    }
}

}  // namespace assetgen
