#pragma once

// A scratch run folder holding generated tones, with G::sound on a virtual device at 48 kHz
// (400 frames per 1/120 s step, so every time below is exact).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/OggFixture.h"
#include "support/TempFolder.h"
#include "engine/G.h"
#include "engine/audio/VirtualAudioDevice.h"

namespace flx::test {

class SoundFixture : public ::testing::Test {
protected:
    static constexpr double step = 1.0 / 120;

    void SetUp() override {
        // 0.25 s and 1 s tones at the assets' rate, and a short one at the device rate.
        writeOgg(folder / "assets/sounds/short.ogg", Tone{0.25, 44100, 2, 440});
        writeOgg(folder / "assets/music/long.ogg", Tone{1.0, 44100, 2, 330});
        writeOgg(folder / "assets/sounds/exact.ogg", Tone{0.1, 48000, 2, 600});
        G::sound.init(AudioDeviceKind::Virtual);
    }
    void TearDown() override {
        G::sound.shutdown();
        G::sound.setVolume(1);
        G::sound.setMuted(false);
        G::tweens.clear();
    }

    // One drawn frame the way the headless game runs it: the device mixes, then one engine step.
    static void frame(double seconds = step) {
        G::sound.advanceVirtualDevice(seconds);
        G::sound.update(seconds);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    static VirtualAudioDevice& device() { return *G::sound.virtualDevice(); }

    // Frames of an asset as the mixer plays them at gain 1.
    static std::vector<float> decoded(const std::string& path) {
        OggStream stream;
        EXPECT_TRUE(stream.open(path, VirtualAudioDevice::defaultRate));
        std::vector<float> out(static_cast<std::size_t>(stream.frames()) * 2);
        stream.read(out.data(), static_cast<int>(stream.frames()));
        return out;
    }

    TempFolder folder{true};
};

} // namespace flx::test
