// Checks the generated music, sounds and song tracks in the run folder: listed in the manifests,
// decodable, aligned, timed as the menus and the count-in need, and reproducible byte for byte.
#include <gtest/gtest.h>

#include "support/GeneratedAssets.h"
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/system/Process.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Generated files are found relative to this folder. Manifest ids have the same form, so runDir /
// id is the file itself.
const fs::path runDir = FLX_RUN_DIR;

// Each name is a folder under assets/songs and assets/data and also the stem of the composition
// and chart files. A name added here needs its three tracks, a composition and a chart before the
// tests can pass.
const std::vector<std::string> songFolders = {"tutorial",    "songone",      "moon-high",    "far-heaven",
                                              "space-duel",  "galaxy",       "moon-high-x",  "far-heaven-x",
                                              "space-duel-x", "galaxy-x"};
// The order matters: the length test reads index 0 as Inst, 1 as Voices and 2 as SecVoices.
const std::vector<std::string> tracks = {"Inst", "Voices", "SecVoices"};
const std::vector<std::string> requiredSounds = {"scrollMenu", "confirmMenu", "cancelMenu", "intro3",
                                                 "intro2",     "intro1",      "introGo",    "missnote1",
                                                 "missnote2",  "missnote3",   "bwk_loss_sfx", "zevIncoming"};
const std::vector<std::string> requiredMusic = {"freakyMenu", "breakfast", "gameOver", "gameOverEnd"};



// A file that can't be opened reads as empty input, so parse throws and the running test fails.
json readJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

// id -> type over the three library manifests.
std::map<std::string, std::string> manifestTypes() {
    // An id found in two manifests keeps the type from the later one, in the order default,
    // shared, songs.
    std::map<std::string, std::string> types;
    for (const char* name : {"default", "shared", "songs"}) {
        const json manifest = readJson(runDir / "manifest" / (std::string(name) + ".json"));
        for (const json& entry : manifest["assets"])
            types[entry["id"].get<std::string>()] = entry["type"].get<std::string>();
    }
    return types;
}

// frames is the length the stream reports, while mono holds what was really decoded; decode()
// checks that the two agree.
struct Decoded {
    int channels = 0;
    long rate = 0;
    long long frames = 0;
    std::vector<float> mono;  // channels averaged

    // After a failed open this is 0/0, a NaN, and the tests' comparisons with it fail.
    double seconds() const { return static_cast<double>(frames) / rate; }
    // Root mean square over [from, to) seconds.
    double rms(double from, double to) const {
        // Times become frame indexes: 0.5 s at 44100 Hz is index 22050. A negative start is
        // clamped first, because converting a negative double to size_t is undefined.
        const auto a = static_cast<std::size_t>(std::max(0.0, from) * rate);
        const auto b = std::min(mono.size(), static_cast<std::size_t>(std::max(0.0, to) * rate));
        // An empty window, or one past the end, counts as silence; returning here also avoids
        // dividing by zero.
        if (b <= a) return 0;
        double sum = 0;
        for (std::size_t i = a; i < b; ++i) sum += mono[i] * mono[i];
        return std::sqrt(sum / static_cast<double>(b - a));
    }
};

// Decodes the whole file; a stream that fails part-way fails the test.
Decoded decode(const fs::path& file) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        // A fatal assertion can't be used in a function that returns a value, so the failure is
        // recorded and the zeroed result goes back to the caller.
        ADD_FAILURE() << file << " is not an Ogg Vorbis file";
        return d;
    }
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = ov_info(&vf, -1)->rate;
    // Link -1 means the whole file here, whereas for ov_info it means the current logical stream.
    d.frames = ov_pcm_total(&vf, -1);
    // ov_pcm_total reports an error as a negative number, which would become a huge reserve
    // without the clamp.
    d.mono.reserve(static_cast<std::size_t>(std::max(0LL, d.frames)));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // pcm points into buffers the library owns and reuses, indexed by channel and then frame,
        // so samples are copied out before the next read. A call may return fewer than 4096
        // frames; only 0 means the end.
        const long got = ov_read_float(&vf, &pcm, 4096, &section);
        if (got == 0) break;
        if (got < 0) {
            ADD_FAILURE() << file << ": decode error " << got;
            break;
        }
        for (long i = 0; i < got; ++i) {
            float sum = 0;
            for (int c = 0; c < d.channels; ++c) sum += pcm[c][i];
            // Averaging keeps the level in the range of one channel: 0.5 and 0.5 give 0.5, while
            // 0.5 and -0.5 cancel to 0.
            d.mono.push_back(sum / static_cast<float>(d.channels));
        }
    }
    ov_clear(&vf);
    // Catches a stream that ends early without a decode error.
    EXPECT_EQ(static_cast<long long>(d.mono.size()), d.frames) << file;
    return d;
}

float peak(const Decoded& d) {
    float p = 0;
    for (float s : d.mono) p = std::max(p, std::fabs(s));
    return p;
}

// Paths are relative to root so that one list can address the same files in two trees. Sorting is
// needed because directory iteration has no fixed order.
std::vector<fs::path> filesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
    std::sort(files.begin(), files.end());
    return files;
}

// The only caller is compiled out when FLX_ASSETGEN is undefined, hence maybe_unused.
[[maybe_unused]] std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(GeneratedAudio, RequiredFilesAreListedWithTheirType) {
    SKIP_WITHOUT_ASSETS();
    const auto types = manifestTypes();
    auto expect = [&](const std::string& id, const std::string& type) {
        EXPECT_TRUE(fs::is_regular_file(runDir / id)) << id;
        const auto found = types.find(id);
        // The fatal check guards the dereference below. It leaves only the lambda, so the loops
        // still go on to the next file.
        ASSERT_NE(found, types.end()) << id << " is missing from the manifests";
        EXPECT_EQ(found->second, type) << id;
    };
    for (const std::string& name : requiredSounds) expect("assets/sounds/" + name + ".ogg", "SOUND");
    for (const std::string& name : requiredMusic) expect("assets/music/" + name + ".ogg", "MUSIC");
    for (const std::string& folder : songFolders)
        for (const std::string& track : tracks) expect("assets/songs/" + folder + "/" + track + ".ogg", "MUSIC");
}

TEST(GeneratedAudio, EveryFileDecodesAndIsHeard) {
    SKIP_WITHOUT_ASSETS();
    int count = 0;
    for (const fs::path& file : filesBelow(runDir / "assets")) {
        if (file.extension() != ".ogg") continue;
        ++count;
        const Decoded d = decode(runDir / "assets" / file);
        // Other tests turn frames into seconds with a fixed 44100, so they depend on this rate.
        EXPECT_EQ(d.rate, 44100) << file;
        EXPECT_GT(d.frames, 0) << file;
        EXPECT_GT(peak(d), 0.1f) << file << " is (nearly) silent";
        // Float decoding doesn't clamp, so samples beyond full scale show up as values above 1.
        EXPECT_LE(peak(d), 1.0f) << file << " clips";
    }
    // Keeps the loop from passing on a nearly empty folder: 12 sounds, 4 pieces of music and 10 *
    // 3 tracks make at least 46 files.
    EXPECT_GE(count, static_cast<int>(requiredSounds.size() + requiredMusic.size() + songFolders.size() * 3));
}

TEST(GeneratedAudio, SongTracksShareOneLengthOfAMinuteOrMore) {
    SKIP_WITHOUT_ASSETS();
    for (const std::string& folder : songFolders) {
        std::vector<long long> frames;
        for (const std::string& track : tracks) {
            OggVorbis_File vf;
            ASSERT_EQ(ov_fopen((runDir / "assets/songs" / folder / (track + ".ogg")).c_str(), &vf), 0) << folder << track;
            // The length is available without decoding the audio. Comparing frames rather than
            // seconds makes a difference of a single frame fail.
            frames.push_back(ov_pcm_total(&vf, -1));
            ov_clear(&vf);
        }
        EXPECT_EQ(frames[0], frames[1]) << folder << ": Voices differs from Inst";
        EXPECT_EQ(frames[0], frames[2]) << folder << ": SecVoices differs from Inst";
        const double seconds = frames[0] / 44100.0;
        EXPECT_GE(seconds, 60) << folder;
        EXPECT_LE(seconds, 100) << folder;
    }
}

// The voices must be silent before the first sung note and sound while the singers sing: a track
// shifted against beat 0 or against the charts fails here.
TEST(GeneratedAudio, VoicesSingWhereTheCompositionSays) {
    SKIP_WITHOUT_ASSETS();
    for (const std::string& folder : songFolders) {
        const json sheet = readJson(runDir / "compositions" / (folder + ".json"));
        const Decoded voices = decode(runDir / "assets/songs" / folder / "Voices.ogg");
        // The sheet is in milliseconds and rms() takes seconds. Entry 0 has to be the earliest
        // sung note for the silence check to hold.
        const double first = sheet["sung"][0]["start"].get<double>() / 1000;
        // Stopping 20 ms early tolerates the slight smear a lossy codec can put ahead of an
        // attack.
        EXPECT_LT(voices.rms(0, first - 0.02), 1e-3) << folder << ": sound before the first sung note";
        double sung = 0;
        int quiet = 0;
        for (const json& note : sheet["sung"]) {
            const double start = note["start"].get<double>() / 1000;
            // Measures inside the note, past its attack: a note at 1500 ms is sampled from 1.53 to
            // 1.58 s. Notes aren't filtered by singer, so Voices must carry both sides.
            const double level = voices.rms(start + 0.03, start + 0.08);
            sung += level;
            quiet += level < 0.01;
        }
        const auto notes = static_cast<double>(sheet["sung"].size());
        EXPECT_GT(sung / notes, 0.03) << folder;
        // Fewer than one note in 50 may be quiet: with 200 notes, 3 pass and 4 fail.
        EXPECT_LT(quiet, notes / 50) << folder << ": sung notes without sound";
    }
}

TEST(GeneratedAudio, MenuMusicKeepsTheTitleBeatAndLoopsOnABar) {
    SKIP_WITHOUT_ASSETS();
    const Decoded menu = decode(runDir / "assets/music/freakyMenu.ogg");
    EXPECT_GT(menu.seconds(), 12.0);  // the title script runs to beat 20 at 100 BPM
    // Multiplying before dividing keeps this exact in integers: 105840 frames, or 2.4 s. As 12 s
    // is exactly five bars, the two length checks together require at least six.
    const long long barFrames = 44100 * 24 / 10;  // four beats of 0.6 s
    EXPECT_EQ(menu.frames % barFrames, 0) << "the loop does not end on a bar line";
    // No silent gap at either side of the loop point.
    EXPECT_GT(menu.rms(0, 0.05), 0.01);
    EXPECT_GT(menu.rms(menu.seconds() - 0.05, menu.seconds()), 0.01);
}

TEST(GeneratedAudio, CountInTicksAreShorterThanABeatOfTheFastestSong) {
    SKIP_WITHOUT_ASSETS();
    int fastest = 0;
    for (const std::string& folder : songFolders)
        fastest = std::max(fastest, readJson(runDir / "assets/data" / folder / (folder + ".json"))["song"]["bpm"].get<int>());
    ASSERT_GT(fastest, 0);
    // At 180 BPM, for example, a beat lasts 0.333 s. The assertion above rules out a division by
    // zero.
    const double beat = 60.0 / fastest;
    for (const char* tick : {"intro3", "intro2", "intro1", "introGo"})
        EXPECT_LT(decode(runDir / "assets/sounds" / (std::string(tick) + ".ogg")).seconds(), beat) << tick;
}

TEST(GeneratedAudio, TwoGeneratorRunsGiveTheSameBytes) {
    SKIP_WITHOUT_ASSETS();
#ifndef FLX_ASSETGEN
    GTEST_SKIP() << "the generator's path is not known to this build";
#else
    // The build's own run is the first of the two: one more run must write the same bytes.
    const fs::path scratch = fs::temp_directory_path() / ("assetgen-again-" + std::to_string(::getpid()));
    // The process id keeps parallel runs apart, but ids get reused, so leftovers are removed lest
    // old files join the comparison.
    fs::remove_all(scratch);
    ASSERT_EQ(flx::Process::run({FLX_ASSETGEN, scratch.string(), "--only", "audio"}).exitCode, 0);
    const fs::path built = FLX_RUN_DIR;
    // An audio-only run lists only its own files in the manifests, so the sounds are what compare.
    const auto files = filesBelow(scratch / "assets");
    // Without a minimum, a run that wrote nothing would pass the loop below.
    EXPECT_GT(files.size(), 90u);
    // Only files from the second run are compared, so other assets in the build's folder don't
    // matter. Comparing inside EXPECT_TRUE keeps binary contents out of the failure message.
    for (const fs::path& file : files)
        EXPECT_TRUE(bytesOf(scratch / "assets" / file) == bytesOf(built / "assets" / file)) << file << " differs from the build's";
    fs::remove_all(scratch);
#endif
}
