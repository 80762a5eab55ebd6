/*
 * Checks the mixer frame by frame by playing a short decoded tone through a virtual device that
 * mixes only when told to. The fixture decodes the tone once as a reference, and each test starts
 * voices over the same file and compares the device's output with the expected slice of that
 * reference. The last test replaces the virtual device with a thread that pulls blocks in real
 * time while the mixer's worker decodes ahead.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "support/OggFixture.h"
#include "support/TempFolder.h"
#include "engine/audio/VirtualAudioDevice.h"

namespace flx {
namespace {

constexpr int rate = 48000;

// A 0.25 s tone, its frames as the stream decodes them, and a mixer on a virtual device.
class MixerTest : public ::testing::Test {
protected:
    // The file is 44100 Hz but is opened at the mixer's 48000 Hz, so 0.25 s becomes 12000 frames.
    // The reference holds left and right interleaved, hence two floats for each frame, and all
    // positions in the tests count frames at the output rate.
    void SetUp() override {
        test::writeOgg(folder / "tone.ogg", test::Tone{0.25, 44100, 2, 440});
        OggStream stream;
        ASSERT_TRUE(stream.open(path(), rate));
        reference.resize(static_cast<std::size_t>(stream.frames()) * 2);
        ASSERT_EQ(stream.read(reference.data(), static_cast<int>(stream.frames())), stream.frames());
        device.start(mixer);
    }

    std::string path() const { return (folder / "tone.ogg").string(); }
    std::int64_t length() const { return static_cast<std::int64_t>(reference.size() / 2); }

    // The stream is opened at the mixer's rate and then handed over to the voice. Each call
    // decodes the file through a stream of its own, so several voices can stand at different
    // positions.
    Mixer::VoicePtr voice() {
        auto stream = std::make_unique<OggStream>();
        EXPECT_TRUE(stream->open(path(), rate));
        return mixer.createVoice(std::move(stream));
    }

    // The reference frame of the track (left and right), scaled.
    void expectFrames(std::size_t outFrame, std::int64_t trackFrame, std::int64_t count, float gain = 1) {
        // The output covers just the latest advance or mixFrames call, so outFrame counts from the
        // start of that block and not from the start of the test.
        const auto& out = device.output();
        for (std::int64_t i = 0; i < count; ++i)
            for (int c = 0; c < 2; ++c)
                ASSERT_FLOAT_EQ(out[(outFrame + i) * 2 + c], reference[(trackFrame + i) * 2 + c] * gain)
                    << "output frame " << outFrame + i;
    }
    void expectSilence(std::size_t outFrame, std::int64_t count) {
        for (std::int64_t i = 0; i < count * 2; ++i) ASSERT_EQ(device.output()[outFrame * 2 + i], 0.0f);
    }

    test::TempFolder folder;
    std::vector<float> reference;
    // Declared before the device, so it is destroyed after it: the device was started on this
    // mixer and must not outlive it.
    Mixer mixer{rate};
    VirtualAudioDevice device{rate};
};

TEST_F(MixerTest, PositionCountsTheFramesMixedFromTheStartOffset) {
    auto v = voice();
    EXPECT_FALSE(mixer.running(v));
    device.advance(0.5);
    EXPECT_EQ(mixer.position(v), 0) << "a voice not started does not move";

    mixer.start(v, 1000);
    // 1/120 s at 48000 Hz is 400 frames, which takes the position from 1000 to 1400 and then to
    // 1800.
    device.advance(1.0 / 120);
    EXPECT_EQ(mixer.position(v), 1400);
    expectFrames(0, 1000, 400);
    device.advance(1.0 / 120);
    EXPECT_EQ(mixer.position(v), 1800);
    expectFrames(0, 1400, 400);
}

TEST_F(MixerTest, PlainVoiceEndsOnceAndFallsSilent) {
    auto v = voice();
    // Only 300 frames are left, so a block of 1000 has to hold those followed by 700 frames of
    // silence. The position then rests at the length, and mixing on must not count the ending a
    // second time.
    mixer.start(v, length() - 300);
    device.mixFrames(1000);
    expectFrames(0, length() - 300, 300);
    expectSilence(300, 700);
    EXPECT_FALSE(mixer.running(v));
    EXPECT_EQ(mixer.position(v), length());
    EXPECT_EQ(mixer.completions(v), 1);
    device.mixFrames(1000);
    EXPECT_EQ(mixer.completions(v), 1);
}

TEST_F(MixerTest, LoopedVoiceWrapsToTheStartAndCountsEveryLoop) {
    auto v = voice();
    mixer.setLooped(v, true);
    mixer.start(v, length() - 300);
    // The 300 remaining frames and the first 700 of the next pass must share one block with no gap
    // at the seam, which leaves the position at 700.
    device.mixFrames(1000);
    expectFrames(0, length() - 300, 300);
    expectFrames(300, 0, 700);
    EXPECT_TRUE(mixer.running(v));
    EXPECT_EQ(mixer.position(v), 700);
    EXPECT_EQ(mixer.completions(v), 1);

    // Two full lengths later the voice has wrapped twice more, so the count goes from 1 to 3 and
    // the position is 700 again.
    device.mixFrames(2 * length());
    EXPECT_EQ(mixer.completions(v), 3);
    EXPECT_EQ(mixer.position(v), 700);
}

TEST_F(MixerTest, PauseHoldsThePositionAndResumeGoesOnWithoutAGap) {
    auto v = voice();
    mixer.start(v, 0);
    device.mixFrames(500);
    mixer.pause(v);
    device.mixFrames(500);
    // A paused voice contributes silence and its position stays at 500, so the first frame after
    // the resume is frame 500 of the track.
    expectSilence(0, 500);
    EXPECT_EQ(mixer.position(v), 500);
    mixer.resume(v);
    device.mixFrames(500);
    expectFrames(0, 500, 500);

    mixer.start(v, 200); // a restart drops what was decoded ahead
    device.mixFrames(100);
    expectFrames(0, 200, 100);
}

TEST_F(MixerTest, VoicesAddUpEachWithItsGain) {
    auto a = voice();
    auto b = voice();
    mixer.setGain(a, 0.5f);
    mixer.setGain(b, 0.25f);
    mixer.start(a, 0);
    mixer.start(b, 0);
    device.mixFrames(256);
    // Both voices play the same frames from the same start, so their sum is the track scaled by
    // 0.5 + 0.25 = 0.75.
    expectFrames(0, 0, 256, 0.75f);

    mixer.removeVoice(b);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    device.mixFrames(256);
    // The remaining voice goes on at frame 256 with its own gain; removing its neighbour must not
    // disturb its position.
    expectFrames(0, 256, 256, 0.5f);
    mixer.start(b, 0); // a removed voice stays silent
    EXPECT_FALSE(mixer.running(b));
}

TEST_F(MixerTest, SumPastFullScaleIsClippedAndQuieterSamplesPassUnchanged) {
    // Three copies of a half-scale tone peak at 1.5 (menu sounds over the menu music).
    std::vector<Mixer::VoicePtr> voices{voice(), voice(), voice()};
    for (const auto& v : voices) mixer.start(v, 0);
    device.mixFrames(static_cast<int>(length()));
    const auto& out = device.output();
    int clipped = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float sum = reference[i] * 3;
        // Each sample is checked against the plain sum. At 0.3 the three voices give 0.9, which
        // must pass through unscaled, while 0.5 gives 1.5 and must come out as exactly 1.
        if (std::abs(sum) <= 1) {
            ASSERT_FLOAT_EQ(out[i], sum) << "sample " << i;
        } else {
            ASSERT_EQ(out[i], sum > 0 ? 1.0f : -1.0f) << "sample " << i;
            ++clipped;
        }
    }
    EXPECT_GT(clipped, 0) << "the case reaches past full scale";
}

TEST_F(MixerTest, VirtualDeviceRoundsFractionalFramesWithoutDrift) {
    VirtualAudioDevice device44{44100};
    Mixer mixer44{44100};
    device44.start(mixer44);
    for (int i = 0; i < 120; ++i) {
        // At 44100 Hz a step of 1/120 s is 367.5 frames, so a block holds 367 or 368 and the
        // missing half must be carried over. After 120 steps the total is exactly 44100; another
        // 600 s must still land on a whole 601 seconds' worth.
        device44.advance(1.0 / 120);
        ASSERT_TRUE(device44.output().size() == 2 * 367 || device44.output().size() == 2 * 368);
    }
    EXPECT_EQ(device44.mixedFrames(), 44100);
    for (int i = 0; i < 600 * 120; ++i) device44.advance(1.0 / 120);
    EXPECT_EQ(device44.mixedFrames(), 601 * 44100);
}

// Drains the voice from another thread the way a sound card does, one block per block's worth of
// real time; returns what was heard and counts the blocks that came short while it played.
std::vector<float> drainInRealTime(Mixer& mixer, const Mixer::VoicePtr& v, std::int64_t frames, int& shortBlocks) {
    constexpr int block = 256;
    std::vector<float> heard;
    std::vector<float> buffer(block * 2);
    shortBlocks = 0;
    // The thread is the only one to touch heard and shortBlocks until the join, so neither needs a
    // lock. The cap of 1000 blocks, a little over 5 seconds, ends the loop if the voice makes no
    // progress.
    std::thread audio([&] {
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; mixer.running(v) && static_cast<std::int64_t>(heard.size() / 2) < frames && i < 1000; ++i) {
            const std::int64_t before = mixer.position(v);
            mixer.mix(buffer.data(), block);
            // The buffer is a full block whatever happens, so the frames really played are read
            // from the change in position. With a length of 12000, going from 11900 to 156 gives
            // -11744, and adding the length gives 256.
            std::int64_t mixed = mixer.position(v) - before;
            if (mixed < 0) mixed += mixer.length(v); // wrapped
            // The first block is exempt, and so is the last one of a plain voice, which is
            // naturally short and has stopped running by then.
            if (mixed < block && mixer.running(v) && i > 0) ++shortBlocks;
            heard.insert(heard.end(), buffer.begin(), buffer.begin() + mixed * 2);
            // One block lasts 256 / 48000 s, about 5333 microseconds. Sleeping until an absolute
            // time keeps a late wake-up from delaying all the blocks after it.
            next += std::chrono::microseconds(1000000 * block / rate);
            std::this_thread::sleep_until(next);
        }
    });
    audio.join();
    return heard;
}

TEST_F(MixerTest, WorkerThreadKeepsPlainAndLoopedVoicesFed) {
    for (const bool looped : {false, true}) {
        auto v = voice();
        mixer.setLooped(v, looped);
        mixer.startWorker();
        mixer.start(v, 0);
        // Gives the worker a head start to decode some frames before the first block is asked for.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        int shortBlocks = 0;
        // A looped voice is heard for two and a half lengths, 30000 frames, so the comparison
        // below, which wraps its index, crosses the seam twice.
        const std::int64_t frames = looped ? length() * 5 / 2 : length();
        const auto heard = drainInRealTime(mixer, v, frames, shortBlocks);
        // Comes before the assertions, so one that fails does not leave the test with the worker
        // still running.
        mixer.stopWorker();
        // One short block is tolerated because thread scheduling on a busy machine can delay the
        // worker.
        EXPECT_LE(shortBlocks, 1) << (looped ? "looped" : "plain");
        ASSERT_GE(static_cast<std::int64_t>(heard.size() / 2), frames);
        for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * 2; ++i)
            ASSERT_FLOAT_EQ(heard[i], reference[i % reference.size()]) << i;
        mixer.removeVoice(v);
    }
}

} // namespace
} // namespace flx
