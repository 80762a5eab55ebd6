/*
 * Checks how the volume keys change the sound level, the tray that shows it and the record kept on
 * disk. Tests tap a key, advance one frame so that its release is handled, and then let time pass
 * to follow the tray in, through its wait and out again. The record in memory changes at once,
 * while the file is written only when the tray has gone. Level, mute flag and save record are
 * globals in G that outlive a test, so the fixture resets them on both sides.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/game/SoundTray.h"
#include "engine/game/State.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/KeyCode.h"
#include "engine/system/Save.h"
#include "support/Harness.h"

namespace {

using flx::G;
using flx::KeyCode;
using flx::SoundTray;
using flx::test::Harness;

class SoundTrayTest : public ::testing::Test {
protected:
    // The harness is a member, so the game is already running when this is called. Flushing an
    // empty object clears what an earlier run left in the file; the checks that a key is not yet
    // on disk depend on that.
    void SetUp() override {
        G::sound.setVolume(1);
        G::sound.setMuted(false);
        ASSERT_TRUE(G::save.bind("sound-tray-test", "tray"));
        G::save.data() = nlohmann::json::object();
        G::save.flush();
    }
    void TearDown() override {
        G::sound.setVolume(1);
        G::sound.setMuted(false);
        G::save = flx::Save();
    }

    // What the record on disk holds.
    static nlohmann::json onDisk() {
        // Settling comes before the read so that the file is not looked at with a write still
        // outstanding. With exceptions turned off, a missing or broken file parses to a discarded
        // value: is_object() is then false, and value() throws, which fails the test.
        flx::Save::settle();
        std::ifstream in(G::save.file());
        return nlohmann::json::parse(in, nullptr, false);
    }

    static bool beeped() {
        // Entries in the list can be null, so each is tested before its asset is compared.
        for (const auto& sound : G::sound.list.members)
            if (sound && sound->assetId() == SoundTray::kBeep) return true;
        return false;
    }

    Harness h{[] { return std::make_shared<flx::State>(); }};
    SoundTray& tray() { return h.game().soundTray(); }
};

TEST_F(SoundTrayTest, AVolumeKeyBringsTheTrayDownWithABeep) {
    EXPECT_FALSE(tray().visible());
    EXPECT_EQ(tray().y(), -SoundTray::kHeight);

    h.tap(KeyCode::MINUS);
    h.advance(1);  // the key acts on its release
    EXPECT_TRUE(tray().visible());
    EXPECT_TRUE(beeped());
    EXPECT_LT(tray().y(), 0) << "it slides in rather than jumping";

    h.advanceSeconds(0.2);
    EXPECT_EQ(tray().y(), 0) << "fully down within a fifth of a second";
    EXPECT_EQ(G::save.data()["volume"], 0.9) << "the value is in the record at once";
    // No real volume is -1, so getting the default back proves that the key is absent from the
    // file.
    EXPECT_EQ(onDisk().value("volume", -1.0), -1.0) << "but not on disk while the tray shows";
}

TEST_F(SoundTrayTest, TenBarsFollowTheLevelAndMuteDimsThemAll) {
    struct Case {
        double volume;
        bool muted;
        int lit;
        const char* label;
    } cases[] = {
        {1.0, false, 10, "VOLUME"}, {0.7, false, 7, "VOLUME"}, {0.1, false, 1, "VOLUME"},
        {0.0, false, 0, "VOLUME"},  {0.7, true, 0, "MUTED"},
    };
    // Bars count tenths of the volume, so 0.7 lights 7, but muting gives 0 at that same 0.7.
    for (const auto& c : cases) {
        G::sound.setVolume(c.volume);
        G::sound.setMuted(c.muted);
        EXPECT_EQ(SoundTray::litBars(), c.lit) << c.volume << (c.muted ? " muted" : "");
        EXPECT_STREQ(SoundTray::label(), c.label) << c.volume;
    }

    // Stepping down from full by key lights one bar fewer each time, ten presses reach none.
    G::sound.setVolume(1);
    G::sound.setMuted(false);
    // Repeated steps of 0.1 are not exact in floating point, so this also guards against a bar
    // count that slips by one on the way down.
    for (int lit = 9; lit >= 0; --lit) {
        h.tap(KeyCode::MINUS);
        h.advance(1);
        EXPECT_EQ(SoundTray::litBars(), lit);
    }
}

TEST_F(SoundTrayTest, ItHidesASecondAfterTheLastKeyAndThenWritesTheRecord) {
    h.tap(KeyCode::ZERO);
    h.advance(1);
    h.advanceSeconds(0.6);
    h.tap(KeyCode::PLUS);  // a second key restarts the second
    h.advance(1);
    // By now about 1.5 s have passed since the first key but only 0.9 s since the second, so the
    // tray is still down only if the second key restarted the wait.
    h.advanceSeconds(0.9);
    EXPECT_TRUE(tray().visible());
    EXPECT_EQ(tray().y(), 0);

    // This brings the time since the plus key to about 1.1 s: the wait is over, the slide has
    // begun, and the file must still lack the mute key.
    h.advanceSeconds(0.2);
    EXPECT_LT(tray().y(), 0) << "sliding back up after the second";
    EXPECT_TRUE(tray().visible());
    EXPECT_TRUE(onDisk().is_object() && !onDisk().contains("mute"));

    h.advanceSeconds(0.4);
    EXPECT_FALSE(tray().visible());
    EXPECT_EQ(tray().y(), -SoundTray::kHeight);
    const nlohmann::json disk = onDisk();
    // The plus key was pressed at full volume, so the level stays at 1 and only the mute flag
    // changes.
    EXPECT_EQ(disk.value("volume", -1.0), 1.0);
    EXPECT_EQ(disk.value("mute", true), false) << "the plus key unmuted";
}

TEST_F(SoundTrayTest, TheTrayIsDrawnOverTheGameOnlyWhileItShows) {
    // Red of a pixel of the frame just drawn.
    const auto redAt = [&](int x, int y) {
        // Drawing on each call makes the sample show the current state, even when no frame was
        // advanced since the last one. Both surfaces are freed before the colour is returned.
        h.game().draw();
        SDL_Surface* shot = G::renderer->renderToSurface();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        const uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
        SDL_FreeSurface(argb);
        SDL_FreeSurface(shot);
        return (pixel >> 16) & 0xFF;
    };
    const auto shot = std::filesystem::temp_directory_path() / "sound_tray_shot.png";
    ASSERT_TRUE(h.saveScreenshot(shot.string()));
    std::filesystem::remove(shot);
    // The first bar's foot and the last bar's middle, on a 1280-wide game.
    const int firstBar[] = {565, 45};
    const int lastBar[] = {710, 30};
    EXPECT_EQ(redAt(firstBar[0], firstBar[1]), 0u) << "nothing before a key";

    h.tap(KeyCode::MINUS);
    h.advance(1);
    h.advanceSeconds(0.2);
    EXPECT_EQ(redAt(firstBar[0], firstBar[1]), 0xFFu) << "a lit bar";
    const uint32_t dim = redAt(lastBar[0], lastBar[1]);
    EXPECT_GT(dim, 0u) << "the tenth bar is dimmed at 0.9, not gone";
    EXPECT_LT(dim, 0xFFu);

    // Together with the 0.2 s above this passes 1.5 s after the key, enough for the wait and the
    // slide out.
    h.advanceSeconds(1.5);
    EXPECT_EQ(redAt(firstBar[0], firstBar[1]), 0u) << "gone again";
}

} // namespace
