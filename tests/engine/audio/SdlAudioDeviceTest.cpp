/*
 * Tests the SDL output path without needing a sound card, by choosing SDL's audio driver through
 * environment variables. With the disk driver the played samples land in a file, which is compared
 * with a direct decode of the same track in both sample formats. The other tests go through the
 * global sound object or the device itself and check the trace line on opening, silent running
 * without a driver, and what stays initialised after a failed open. The variables are set before
 * the device is opened, because SDL reads them when its audio starts.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "support/OggFixture.h"
#include "support/TempFolder.h"
#include "engine/G.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Trace.h"

namespace flx {
namespace {

// Asks which drivers this SDL library was built with, which says nothing yet about whether one can
// open a device. The tests that need the disk driver skip when it is absent.
bool sdlHasAudioDriver(const char* name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (std::strcmp(SDL_GetAudioDriver(i), name) == 0) return true;
    return false;
}

// Reinterprets a raw file as samples in the machine's byte order. Division drops an incomplete
// sample at the end, so 10 bytes read as float give 2 samples, and copying the bytes avoids
// alignment trouble.
template <class T>
std::vector<T> readRaw(const std::filesystem::path& file) {
    const std::string bytes = test::TempFolder::read(file);
    std::vector<T> samples(bytes.size() / sizeof(T));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(T));
    return samples;
}

// Index of the first sample that is not silence (the size when there is none).
template <class T>
std::size_t firstSound(const std::vector<T>& samples, T threshold) {
    std::size_t i = 0;
    while (i < samples.size() && std::abs(samples[i]) <= threshold) ++i;
    return i;
}

// What the sound card receives through SDL's disk driver, which writes every buffer it is handed to
// a file in real time, must be the decoded track sample for sample (16-bit: within rounding).
class SdlDiskOutput : public ::testing::TestWithParam<SdlAudioDevice::SampleFormat> {};

TEST_P(SdlDiskOutput, ReproducesTheDecodedTrack) {
    if (!sdlHasAudioDriver("disk")) GTEST_SKIP() << "SDL has no disk audio driver";
    const auto format = GetParam();
    test::TempFolder folder;
    test::writeOgg(folder / "tone.ogg", test::Tone{0.25, 44100, 2, 440});
    // Both variables have to be in place before the device is created below, and they stay set
    // until the test ends, after the device has been closed.
    test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    test::ScopedEnv output("SDL_DISKAUDIOFILE", (folder / "out.raw").string());

    std::vector<float> reference;
    {
        auto device = std::make_unique<SdlAudioDevice>();
        std::string error;
        ASSERT_TRUE(device->open(format, &error)) << error;
        EXPECT_EQ(device->rate(), SdlAudioDevice::requestedRate);
        EXPECT_LE(device->bufferFrames(), SdlAudioDevice::maxBufferFrames);

        OggStream decoded;
        // Decoded at the rate the device reports, so that the reference and the voice go through
        // the same conversion and can be compared exactly.
        ASSERT_TRUE(decoded.open((folder / "tone.ogg").string(), device->rate()));
        reference.resize(static_cast<std::size_t>(decoded.frames()) * 2);
        decoded.read(reference.data(), static_cast<int>(decoded.frames()));

        Mixer mixer(device->rate());
        auto stream = std::make_unique<OggStream>();
        ASSERT_TRUE(stream->open((folder / "tone.ogg").string(), device->rate()));
        auto voice = mixer.createVoice(std::move(stream));
        // The order prepares the sound before anything asks for it: worker, voice, full refill,
        // and only then the device that starts pulling blocks.
        mixer.startWorker();
        mixer.start(voice, 0);
        mixer.refill(static_cast<int>(mixer.length(voice))); // all of it ahead: no underrun to blur the check
        device->start(mixer);
        // The device plays in real time, so a 0.25 s tone should finish well within 5 seconds. The
        // deadline turns a voice that does not end into a failed check instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (mixer.running(voice) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a few buffers of silence after it
        EXPECT_FALSE(mixer.running(voice));
        // The device is stopped while the mixer still exists. The mixer is declared later and so
        // destroyed first, and the device must no longer be pulling from it by then.
        device->stop();
        mixer.stopWorker();
    } // closing the device closes the file

    if (format == SdlAudioDevice::SampleFormat::Float32) {
        const auto out = readRaw<float>(folder / "out.raw");
        // Finds how many samples of silence precede the track. The tone itself starts near zero,
        // so both sides are searched with the same threshold: a first sound at 1027 in the file
        // and at 3 in the reference gives an offset of 1024.
        const std::size_t at = firstSound(out, 1e-3f) - firstSound(reference, 1e-3f);
        // An odd offset would mean that left and right had changed places.
        ASSERT_EQ(at % 2, 0u);
        // Guards the indexing below and asks for at least 64 samples, or 32 frames, after the
        // track, so that the silence check has something to look at.
        ASSERT_GE(out.size(), at + reference.size() + 64);
        for (std::size_t i = 0; i < reference.size(); ++i) ASSERT_EQ(out[at + i], reference[i]) << "frame " << i / 2;
        for (std::size_t i = at + reference.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f);
    } else {
        const auto out = readRaw<Sint16>(folder / "out.raw");
        // The float reference is scaled to 16 bits the same way for each sample, so 0.25 becomes
        // 8191.75 and rounds to 8192. The comparison allows a difference of 1 for rounding done
        // differently on the way out.
        std::vector<Sint16> expected(reference.size());
        for (std::size_t i = 0; i < reference.size(); ++i)
            expected[i] = static_cast<Sint16>(std::lrint(reference[i] * 32767.0f));
        // 32 is about the float threshold of 0.001 on the 16-bit scale. The type is spelled out
        // because the literal is an int and would clash with the vector's element type in
        // deduction.
        const std::size_t at = firstSound<Sint16>(out, 32) - firstSound<Sint16>(expected, 32);
        ASSERT_EQ(at % 2, 0u);
        ASSERT_GE(out.size(), at + expected.size() + 64);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_NEAR(out[at + i], expected[i], 1) << "frame " << i / 2;
        for (std::size_t i = at + expected.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SdlDiskOutput,
                         ::testing::Values(SdlAudioDevice::SampleFormat::Float32, SdlAudioDevice::SampleFormat::Int16),
                         [](const auto& info) {
                             return info.param == SdlAudioDevice::SampleFormat::Float32 ? "Float32" : "Int16";
                         });

// Collects trace lines for as long as it lives. The sink holds a pointer to this object, so the
// object must stay where it was built, and the destructor replaces the sink before the vector goes
// away.
struct TraceCapture {
    TraceCapture() {
        setTraceSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { setTraceSink({}); }
    std::vector<std::string> lines;
};

TEST(SdlAudioDevice, OpeningTracesWhatTheDeviceGave) {
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    TraceCapture trace;
    // Goes through the global sound object, so the line comes from the same path the game uses.
    // The dummy driver accepts the format it is asked for, which makes the reported values
    // predictable.
    G::sound.init(AudioDeviceKind::Sdl);
    G::sound.shutdown();
    // Exactly one line is expected after both calls, so shutting down must not trace anything.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("audio device: 44100 Hz, 2 channels, float32, 512 frames"), std::string::npos)
        << trace.lines[0];
}

TEST(SdlAudioDevice, WithoutASoundCardTheGameRunsSilentlyAndKeepsTime) {
    test::TempFolder folder(true);
    test::writeOgg(folder / "assets/music/song.ogg", test::Tone{1.0, 44100, 2, 440});
    test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    TraceCapture trace;
    G::sound.init(AudioDeviceKind::Sdl);
    // A missing driver is reported once and is not fatal. The count is checked before the line is
    // read, since indexing an empty vector would be undefined.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("no audio device"), std::string::npos) << trace.lines[0];

    auto music = G::sound.playMusic("assets/music/song.ogg", 1, false);
    EXPECT_TRUE(music->playing());
    // Sixty steps of 1/120 s add up to half a second, so time(), which counts in milliseconds,
    // must read 500. With no device pulling samples, the clock has to advance through update().
    for (int i = 0; i < 60; ++i) G::sound.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(music->time(), 500);
    G::sound.shutdown();
    // Playing and shutting down without a device must not add further messages.
    EXPECT_EQ(trace.lines.size(), 1u);
}

// Shutting SDL's audio down waits on its device-watching thread (a tenth of a second without a sound
// card), so a driver that starts but finds no device is left running instead of delaying start-up.
TEST(SdlAudioDevice, ADriverThatFindsNoDeviceIsLeftRunning) {
    if (!sdlHasAudioDriver("disk")) GTEST_SKIP() << "SDL has no disk audio driver";
    test::TempFolder folder;
    test::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    // The folder in this path does not exist, so the disk driver itself starts but cannot create
    // its file when the device is opened.
    test::ScopedEnv output("SDL_DISKAUDIOFILE", (folder / "no-such-folder" / "out.raw").string());
    // The check at the end only means something if SDL's audio was not already running because of
    // an earlier test.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    {
        SdlAudioDevice device;
        std::string error;
        EXPECT_FALSE(device.open(SdlAudioDevice::SampleFormat::Float32, &error));
        EXPECT_FALSE(error.empty());
    }
    // Checked after the block, so the device object has been destroyed as well: neither the failed
    // open nor the destructor may shut the subsystem down.
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // The test has to end the subsystem itself, or it would stay up for the tests that follow and
    // break the precondition above on a repeated run.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace
} // namespace flx
