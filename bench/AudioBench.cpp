// Cost of the sound path on one core: decoding and mixing a song's three streams (a stereo
// instrumental and two mono voice tracks) through the virtual device, per second of audio.
// The "realtime" counter says how many seconds of audio one second of work produces.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "support/OggFixture.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VirtualAudioDevice.h"

namespace {

using flx::test::Tone;

// Ten seconds of each track, busy enough (noise over tones) to cost what real music costs.
const std::vector<std::string>& songFiles() {
    static const std::vector<std::string> files = [] {
        const auto folder = std::filesystem::temp_directory_path() / "flx-audio-bench";
        const std::vector<std::pair<std::string, Tone>> tracks = {
            {"Inst.ogg", Tone{10, 44100, 2, 220, 0.4, 0.3f, 0.2}},
            {"Voices.ogg", Tone{10, 44100, 1, 440, 0.4, 0.1f, 0.1}},
            {"SecVoices.ogg", Tone{10, 44100, 1, 660, 0.4, 0.1f, 0.1}},
        };
        std::vector<std::string> paths;
        for (const auto& [name, tone] : tracks) {
            const auto file = folder / name;
            if (!std::filesystem::exists(file)) flx::test::writeOgg(file, tone);
            paths.push_back(file.string());
        }
        return paths;
    }();
    return files;
}

void ThreeStreams(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    flx::Mixer mixer(rate);
    flx::VirtualAudioDevice device(rate);
    device.start(mixer);
    for (const auto& file : songFiles()) {
        auto stream = std::make_unique<flx::OggStream>();
        if (!stream->open(file, rate)) {
            state.SkipWithError("cannot open the benchmark tracks");
            return;
        }
        auto voice = mixer.createVoice(std::move(stream));
        mixer.setLooped(voice, true);
        mixer.start(voice, 0);
    }
    for (auto _ : state) {
        device.mixFrames(rate); // one second of audio, decoded and mixed
        benchmark::DoNotOptimize(device.output().data());
    }
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

// 44100: the assets' own rate, as on a sound card that takes it; 48000: the headless device, resampled.
BENCHMARK(ThreeStreams)->Arg(44100)->Arg(48000)->Unit(benchmark::kMillisecond);

} // namespace
