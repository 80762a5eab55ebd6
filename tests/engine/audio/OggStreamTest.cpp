/*
 * Checks the Ogg Vorbis decoder against tones whose samples can be computed. One parameterised
 * test covers sample rates and channel counts by measuring how far the decoded output lies from
 * the ideal sine. The others use a full read as the reference for seeking and for decoding from
 * memory, and check that bad input is refused and leaves the stream closed. Output is stereo float
 * at the requested rate throughout, so a frame is two samples.
 */
#include "engine/audio/OggStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "support/OggFixture.h"
#include "support/TempFolder.h"

namespace flx {
namespace {

using test::Tone;

// Reads from the current position to the end, so it also serves after a seek. The extra block of
// room is needed because each call asks for a full block: with 24000 frames left, the final call,
// which returns 0, still points at space for frames 24000 to 24999.
std::vector<float> readAll(OggStream& stream, int block = 1000) {
    std::vector<float> out(static_cast<std::size_t>(stream.frames() - stream.position()) * 2 + 2 * block);
    std::size_t frames = 0;
    while (int n = stream.read(out.data() + frames * 2, block)) frames += static_cast<std::size_t>(n);
    out.resize(frames * 2);
    return out;
}

// Root mean square distance between decoded output and the tone sampled at the output rate.
double distanceToTone(const std::vector<float>& out, const Tone& tone, int outputRate, int channel) {
    double sum = 0;
    const std::size_t frames = out.size() / 2;
    for (std::size_t i = 0; i < frames; ++i) {
        // Maps an output frame back to its place in the source. Going from 44100 to 48000 Hz,
        // output frame 480 falls on source frame 441, which is 0.01 s in both.
        const double sourceFrame = static_cast<double>(i) * tone.rate / outputRate;
        // The right side of a stereo tone has one and a half times the frequency of the left, so
        // swapped or merged channels show up as a large distance. A mono tone is expected
        // unchanged on both sides.
        const double f = tone.frequency * (channel == 0 || tone.channels == 1 ? 1.0 : 1.5);
        const double expected = tone.amplitude * std::sin(2 * M_PI * f * sourceFrame / tone.rate);
        sum += std::pow(out[i * 2 + channel] - expected, 2);
    }
    return std::sqrt(sum / static_cast<double>(frames));
}

struct Case {
    const char* name;
    Tone tone;
    int outputRate;
};

// Each Case becomes a test of its own, so a failure names the combination of rate and channels.
class OggStreamFormats : public ::testing::TestWithParam<Case> {};

TEST_P(OggStreamFormats, DecodesTheWholeToneAtTheOutputRate) {
    const Case c = GetParam();
    test::TempFolder folder;
    test::writeOgg(folder / "tone.ogg", c.tone);

    OggStream stream;
    std::string error;
    ASSERT_TRUE(stream.open((folder / "tone.ogg").string(), c.outputRate, &error)) << error;
    // The source values describe the file as written and must not change with the output rate;
    // only frames() and the positions follow that.
    EXPECT_EQ(stream.sourceRate(), c.tone.rate);
    EXPECT_EQ(stream.sourceChannels(), c.tone.channels);
    EXPECT_EQ(stream.sourceFrames(), test::toneFrames(c.tone));
    EXPECT_DOUBLE_EQ(stream.lengthMs(), c.tone.seconds * 1000);
    // The frame count is rounded up, so a fraction of a frame at the end is kept. One source frame
    // from 44100 to 48000 Hz would give (48000 + 44099) / 44100 = 2, where plain division gives 1.
    const std::int64_t expectedFrames =
        (test::toneFrames(c.tone) * c.outputRate + c.tone.rate - 1) / c.tone.rate;
    EXPECT_EQ(stream.frames(), expectedFrames);

    const auto out = readAll(stream);
    ASSERT_EQ(static_cast<std::int64_t>(out.size() / 2), expectedFrames);
    // Vorbis is lossy and resampling adds its own error, so closeness to the sine is required
    // instead of equality.
    EXPECT_LT(distanceToTone(out, c.tone, c.outputRate, 0), 0.02);
    EXPECT_LT(distanceToTone(out, c.tone, c.outputRate, 1), 0.02);
    if (c.tone.channels == 1) {
        // Both sides of a mono source must be the same value bit for bit, since they come from one
        // decoded sample.
        for (std::size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]);
    }
    EXPECT_EQ(stream.read(const_cast<float*>(out.data()), 10), 0) << "nothing after the end";
}

// The cases cover equal rates, mono input and conversion in both directions. The last argument
// turns the case name into part of the test name, so the names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, OggStreamFormats,
    ::testing::Values(Case{"StereoSameRate", {0.5, 44100, 2, 440}, 44100},
                      Case{"MonoSpreadToBothSides", {0.5, 44100, 1, 440}, 44100},
                      Case{"UpsampledFrom22050", {0.5, 22050, 2, 300}, 48000},
                      Case{"UpsampledFrom44100", {0.5, 44100, 2, 440}, 48000},
                      Case{"DownsampledFrom48000", {0.5, 48000, 2, 440}, 44100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OggStream, SeekingGivesTheSameFramesAsReadingThrough) {
    test::TempFolder folder;
    const Tone tone{1.0, 44100, 2, 523};
    test::writeOgg(folder / "tone.ogg", tone);
    // 44100 needs no rate conversion and 48000 does, so a seek has to land on the right frame both
    // with and without the resampler.
    for (const int rate : {44100, 48000}) {
        OggStream stream;
        ASSERT_TRUE(stream.open((folder / "tone.ogg").string(), rate));
        const auto whole = readAll(stream);
        // The positions are the start, one frame in, a point in the middle and 7 frames before the
        // end, where only 14 samples are left to read.
        for (const std::int64_t at : {std::int64_t{0}, std::int64_t{1}, std::int64_t{12345}, stream.frames() - 7}) {
            stream.seek(at);
            EXPECT_EQ(stream.position(), at);
            const auto rest = readAll(stream);
            ASSERT_EQ(static_cast<std::int64_t>(rest.size() / 2), stream.frames() - at);
            for (std::size_t i = 0; i < rest.size(); ++i)
                ASSERT_NEAR(rest[i], whole[static_cast<std::size_t>(at) * 2 + i], 1e-5)
                    << "rate " << rate << " seek " << at << " sample " << i;
        }
        // A target past the end is clamped to the end.
        stream.seek(stream.frames() + 100);
        EXPECT_EQ(stream.position(), stream.frames());
    }
}

TEST(OggStream, FromMemoryGivesTheFramesOfTheFileAndRefusesWhatIsNotOggVorbis) {
    test::TempFolder folder;
    const Tone tone{0.5, 44100, 2, 523};
    test::writeOgg(folder / "tone.ogg", tone);
    std::ifstream in(folder / "tone.ogg", std::ios::binary);
    // The bytes are shared and constant, so the stream and this test can hold the same buffer and
    // the garbage cases below can still copy from it.
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>());
    OggStream file;
    ASSERT_TRUE(file.open((folder / "tone.ogg").string(), 48000));
    const auto whole = readAll(file);

    OggStream memory;
    ASSERT_TRUE(memory.openMemory(bytes, 48000));
    EXPECT_EQ(memory.frames(), file.frames());
    // Equality is exact here: the same bytes at the same rate must decode to the same floats
    // wherever they are read from.
    EXPECT_EQ(readAll(memory), whole);
    memory.seek(12345);
    const auto rest = readAll(memory);
    // A frame is two samples, so frame 12345 begins at sample 24690 of the full read.
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), whole.begin() + 12345 * 2));

    std::string error;
    // The inputs are an empty buffer, 4096 bytes of the letter x, and the first 100 bytes of the
    // real file, which start out valid but stop too early.
    for (auto garbage : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(4096, 'x'),
                         std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 100)}) {
        // The stream was open and working before the first round, so isOpen() turning false shows
        // that a failed open also drops the previous source.
        EXPECT_FALSE(memory.openMemory(std::make_shared<const std::vector<std::uint8_t>>(garbage), 48000, &error));
        EXPECT_FALSE(memory.isOpen());
        EXPECT_FALSE(error.empty());
    }
    // A null buffer is refused like bad data, and the error argument may be left out.
    EXPECT_FALSE(memory.openMemory(nullptr, 48000));
}

TEST(OggStream, RefusesFilesThatAreNotOggVorbis) {
    test::TempFolder folder;
    folder.write("noise.ogg", std::string(4096, 'x'));
    OggStream stream;
    std::string error;
    EXPECT_FALSE(stream.open((folder / "noise.ogg").string(), 44100, &error));
    EXPECT_FALSE(error.empty());
    // Covers a path that does not exist, as opposed to the file above, which can be read but has
    // the wrong content.
    EXPECT_FALSE(stream.open((folder / "missing.ogg").string(), 44100, &error));
    EXPECT_FALSE(stream.isOpen());
    float out[4];
    // Reading from a stream that is not open must give 0 frames. The buffer has room for the two
    // stereo frames asked for.
    EXPECT_EQ(stream.read(out, 2), 0);
}

} // namespace
} // namespace flx
