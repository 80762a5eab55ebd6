/*
 * Drives the global sound front end, G::sound, through music replacement, one-shot sounds, state
 * switches, focus pauses, volume keys and saved settings. Playback runs on a virtual device that
 * moves only when the fixture steps it, at 120 steps a second, so 12 steps are exactly 100 ms and
 * positions can be compared as fixed numbers. Music sits in its own slot and other sounds in a
 * list, and several tests turn on that difference. Volume and mute pass from the keyboard into the
 * front end and from there into a save record.
 */
#include "engine/audio/SoundFrontEnd.h"

#include <gtest/gtest.h>

#include "support/SoundFixture.h"
#include "engine/input/Keyboard.h"
#include "engine/system/Save.h"

namespace flx {
namespace {

using SoundFrontEndTest = test::SoundFixture;

TEST_F(SoundFrontEndTest, PlayMusicReplacesTheTrackInTheSameObject) {
    EXPECT_EQ(G::sound.music, nullptr);
    auto first = G::sound.playMusic("assets/music/long.ogg", 0.6);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->playing());
    EXPECT_TRUE(first->persist);
    EXPECT_TRUE(first->looped);
    EXPECT_DOUBLE_EQ(first->volume(), 0.6);
    int oldHandlerCalls = 0;
    first->onComplete = [&] { ++oldHandlerCalls; };
    // Half of the 1000 ms track, so it is still playing when it is replaced and its handler has
    // had no end to report.
    frames(60);

    auto second = G::sound.playMusic("assets/sounds/short.ogg", 1, false);
    // The object is reused, so a pointer kept from the first call now controls the new track.
    EXPECT_EQ(second, first);
    EXPECT_FALSE(second->looped);
    EXPECT_DOUBLE_EQ(second->length(), 250);
    EXPECT_EQ(G::sound.mixer()->voiceCount(), 1u) << "the old track is gone";
    // 30 steps are 250 ms, the full length of the new track. A handler left over from the old
    // track would be called here.
    frames(30);
    EXPECT_EQ(oldHandlerCalls, 0) << "the old onComplete was cleared";
    EXPECT_FALSE(second->playing());
    EXPECT_NE(G::sound.music, nullptr) << "a stopped track stays";
}

TEST_F(SoundFrontEndTest, OneShotSoundsLeaveTheListAtTheirEnd) {
    auto sound = G::sound.play("assets/sounds/short.ogg", 0.4);
    EXPECT_TRUE(G::sound.list.contains(sound));
    EXPECT_TRUE(sound->playing());
    EXPECT_DOUBLE_EQ(sound->volume(), 0.4);
    // 29 steps are about 241.7 ms, one step short of the 250 ms end.
    frames(29);
    EXPECT_FALSE(sound->destroyed());
    frame();
    EXPECT_TRUE(sound->destroyed());
    EXPECT_FALSE(G::sound.list.contains(sound));
    EXPECT_EQ(G::sound.mixer()->voiceCount(), 0u);
}

TEST_F(SoundFrontEndTest, StateSwitchStopsListedSoundsButNotTheMusic) {
    auto music = G::sound.playMusic("assets/music/long.ogg");
    auto oneShot = G::sound.play("assets/sounds/short.ogg");
    // load() only prepares the sound, so play() has to follow. The long file is used so that it is
    // still running when the switch comes.
    auto voices = G::sound.load("assets/music/long.ogg");
    voices->play();
    auto kept = G::sound.load("assets/sounds/short.ogg", 1, true);
    // Only this flag sets the sound apart from the others in the list, and it decides who survives
    // the plain destroySounds().
    kept->persist = true;
    frames(12);

    G::sound.destroySounds();
    EXPECT_TRUE(oneShot->destroyed());
    EXPECT_TRUE(voices->destroyed());
    EXPECT_FALSE(kept->destroyed());
    // Just the persistent sound is left. The music would make this 2 if it were in the list.
    EXPECT_EQ(G::sound.list.countLiving(), 1);
    EXPECT_EQ(G::sound.music, music);
    frames(12);
    // 12 steps before the switch and 12 after it make 200 ms without a gap.
    EXPECT_DOUBLE_EQ(music->time(), 200) << "the music plays through the switch";

    // With true the call also takes the music and the persistent sounds.
    G::sound.destroySounds(true);
    EXPECT_EQ(G::sound.music, nullptr);
    EXPECT_TRUE(kept->destroyed());
}

TEST_F(SoundFrontEndTest, FocusPauseLeavesSoundsPausedByTheGameAlone) {
    auto music = G::sound.playMusic("assets/music/long.ogg");
    auto paused = G::sound.load("assets/music/long.ogg");
    paused->play();
    frames(6);
    // Paused by the game before the front end pauses, so resume() must tell this sound from those
    // it paused itself.
    paused->pause();
    G::sound.pause();
    EXPECT_FALSE(music->playing());
    frames(30);
    G::sound.resume();
    EXPECT_TRUE(music->playing());
    EXPECT_FALSE(paused->playing());
    frames(6);
    // The 6 steps before and the 6 after the pause give 100 ms. The 30 steps in between add
    // nothing.
    EXPECT_DOUBLE_EQ(music->time(), 100);
    EXPECT_DOUBLE_EQ(paused->time(), 50);
}

// Presses and releases a key over two keyboard updates; the volume keys act on the release.
void tap(Keyboard& keys, int key) {
    keys.onKeyDown(key);
    keys.update();
    keys.onKeyUp(key);
    // The release counts as just released until the next update, so the caller has to check it
    // before updating again.
    keys.update();
}

TEST_F(SoundFrontEndTest, VolumeKeysStepByTenthsAndToggleMute) {
    Keyboard keys;
    struct Case {
        int key;
        double volume;
        bool muted;
    };
    // The rows share one front end and run in order, each building on the one before. From 1.0,
    // two minus keys give 0.8, the zero keys switch mute and leave the volume alone, and the last
    // plus stays at the upper limit of 1.0.
    const Case cases[] = {
        {KeyCode::MINUS, 0.9, false},       {KeyCode::NUMPADMINUS, 0.8, false}, {KeyCode::ZERO, 0.8, true},
        {KeyCode::NUMPADZERO, 0.8, false},  {KeyCode::ZERO, 0.8, true},
        {KeyCode::PLUS, 0.9, false}, // a volume key unmutes
        {KeyCode::NUMPADPLUS, 1.0, false},  {KeyCode::PLUS, 1.0, false},
    };
    for (const Case& c : cases) {
        tap(keys, c.key);
        EXPECT_TRUE(G::sound.handleVolumeKeys(keys)) << KeyCode::name(c.key);
        EXPECT_EQ(G::sound.volume(), c.volume) << KeyCode::name(c.key);
        EXPECT_EQ(G::sound.muted(), c.muted) << KeyCode::name(c.key);
    }
    // Twelve tenths down from 1.0 would end at -0.2, so this passes the lower limit.
    for (int i = 0; i < 12; ++i) G::sound.changeVolume(-0.1);
    EXPECT_EQ(G::sound.volume(), 0.0);
    tap(keys, KeyCode::A);
    EXPECT_FALSE(G::sound.handleVolumeKeys(keys));
    keys.enabled = false;
    tap(keys, KeyCode::ZERO);
    EXPECT_FALSE(G::sound.handleVolumeKeys(keys));
}

TEST_F(SoundFrontEndTest, TheStepReadsTheVolumeKeysAndRecordsTheChange) {
    // Blanks the entry first, so the value checked below can only come from this update.
    G::save.data()["volume"] = nullptr;
    tap(G::keys, KeyCode::MINUS);
    G::sound.update(step);
    EXPECT_EQ(G::sound.volume(), 0.9);
    EXPECT_EQ(G::save.data()["volume"], 0.9);
    EXPECT_EQ(G::save.data()["mute"], false);
    // A second keyboard update without a new event retires the release. Without it the same
    // release would lower the volume again.
    G::keys.update();
    G::sound.update(step);
    EXPECT_EQ(G::sound.volume(), 0.9) << "a release acts once";
    G::keys.reset();
}

TEST_F(SoundFrontEndTest, VolumeAndMuteGoIntoTheSaveRecord) {
    Save save;
    G::sound.setVolume(0.3);
    G::sound.setMuted(true);
    G::sound.saveSettings(save);
    EXPECT_EQ(save.data()["volume"], 0.3);
    EXPECT_EQ(save.data()["mute"], true);

    // Moves both settings away from the saved ones, so that only loading can bring them back.
    G::sound.setVolume(1);
    G::sound.setMuted(false);
    G::sound.loadSettings(save);
    EXPECT_EQ(G::sound.volume(), 0.3);
    EXPECT_TRUE(G::sound.muted());

    Save other;
    other.data()["volume"] = "loud";
    G::sound.loadSettings(other);
    EXPECT_EQ(G::sound.volume(), 0.3) << "a value of the wrong kind is ignored";
}

} // namespace
} // namespace flx
