/*
 * Checks a single sound: its clock, starting, pausing and seeking, completion, volume, fades and
 * loading from a preloaded copy. The mixer advances with the virtual device, while a sound's
 * reported time is refreshed when G::sound updates the sounds in its list. A sound must therefore
 * be listed for its time to move. One step is 1/120 s, so 6 steps are 50 ms. Tests that need more
 * than positions compare the device output with the decoded file, value by value.
 */
#include "engine/audio/Sound.h"

#include <gtest/gtest.h>

#include "support/SoundFixture.h"
#include "engine/audio/SoundCache.h"
#include "engine/core/Trace.h"
#include "engine/system/Assets.h"

namespace flx {
namespace {

class SoundTest : public test::SoundFixture {
protected:
    // Adds the sound to the global list as the front end would, because the step reaches sounds
    // through that list. The sound is loaded but not started.
    std::shared_ptr<Sound> load(const std::string& id, bool looped = false) {
        auto sound = std::make_shared<Sound>();
        sound->loadEmbedded(id, looped);
        G::sound.list.add(sound);
        return sound;
    }
};

TEST_F(SoundTest, TimeIsReadFromTheMixerOncePerStep) {
    auto music = load("assets/music/long.ogg");
    EXPECT_DOUBLE_EQ(music->length(), 1000);
    music->play();
    // Moves the mixer alone. The sound keeps its old time until the update that follows, so code
    // within one step sees one constant position.
    G::sound.advanceVirtualDevice(0.5);
    EXPECT_EQ(music->time(), 0) << "constant until the sound update";
    G::sound.update(0.5);
    EXPECT_DOUBLE_EQ(music->time(), 500);
    G::sound.advanceVirtualDevice(step);
    EXPECT_DOUBLE_EQ(music->time(), 500);
    G::sound.update(step);
    EXPECT_DOUBLE_EQ(music->time(), 500 + 1000.0 / 120);

    auto loose = std::make_shared<Sound>(); // not in the list: nobody refreshes it
    loose->loadEmbedded("assets/music/long.ogg").play();
    frames(12);
    EXPECT_EQ(loose->time(), 0);
}

TEST_F(SoundTest, PlayOnlyStartsWhatIsNotPlayingUnlessForced) {
    auto music = load("assets/music/long.ogg");
    // The second argument is the start position in milliseconds: 200 plus 12 steps of playing
    // gives 300.
    music->play(false, 200);
    frames(12);
    EXPECT_DOUBLE_EQ(music->time(), 300);
    music->play(false, 0);
    frame();
    EXPECT_DOUBLE_EQ(music->time(), 300 + 1000.0 / 120) << "already playing: no restart";
    // A forced start sets the time at once, so 50 can be read before any step has run.
    music->play(true, 50);
    EXPECT_DOUBLE_EQ(music->time(), 50);
    frames(6);
    EXPECT_DOUBLE_EQ(music->time(), 100);
}

TEST_F(SoundTest, PauseSeekAndResume) {
    auto music = load("assets/music/long.ogg");
    music->play();
    frames(24);
    // Puts the mixer one step ahead of the last sound update: 25 steps, about 208.3 ms, against
    // the 200 ms the sound last stored.
    G::sound.advanceVirtualDevice(step);
    music->pause(); // the position is read at the pause, not at the last step
    EXPECT_DOUBLE_EQ(music->time(), 1000.0 * 25 / 120);
    EXPECT_FALSE(music->playing());
    frames(30);
    EXPECT_DOUBLE_EQ(music->time(), 1000.0 * 25 / 120);

    music->setTime(600); // while paused: only stored
    frames(3);
    EXPECT_DOUBLE_EQ(music->time(), 600);
    music->play(); // paused: resumes from the stored time
    frames(12);
    EXPECT_DOUBLE_EQ(music->time(), 700);

    music->setTime(100); // while playing: restarts there
    EXPECT_TRUE(music->playing());
    frames(6);
    EXPECT_DOUBLE_EQ(music->time(), 150);

    music->stop();
    EXPECT_EQ(music->time(), 0);
    // Unlike after a pause, a stopped sound forgets this position: play() begins at its default of
    // 0, and 6 steps later the time is 50, not 450.
    music->setTime(400); // stopped: play() starts at its own start time
    music->play();
    frames(6);
    EXPECT_DOUBLE_EQ(music->time(), 50);
}

TEST_F(SoundTest, ResumingAtThePauseContinuesTheSamePieceOfSound) {
    const auto reference = decoded("assets/sounds/exact.ogg");
    auto sound = load("assets/sounds/exact.ogg");
    // Keeps the output of every step from here on. Without recording the device holds just the
    // latest step, as the volume test below relies on.
    device().setRecording(true);
    sound->play();
    frame();
    sound->pause();
    frame();
    sound->resume();
    frame();
    const auto& out = device().output();
    // Three steps of 800 values each: playing, paused, resumed.
    ASSERT_EQ(out.size(), 3u * 400 * 2);
    for (std::size_t i = 0; i < 800; ++i) ASSERT_FLOAT_EQ(out[i], reference[i]);
    for (std::size_t i = 800; i < 1600; ++i) ASSERT_EQ(out[i], 0.0f);
    // The third step continues at reference value 800, exactly where the first one ended, so the
    // pause neither drops nor repeats a value.
    for (std::size_t i = 0; i < 800; ++i) ASSERT_FLOAT_EQ(out[1600 + i], reference[800 + i]);
}

TEST_F(SoundTest, PlainSoundCompletesOnceAndRewinds) {
    auto sound = load("assets/sounds/short.ogg");
    int completed = 0;
    double timeSeen = -1;
    sound->onComplete = [&] {
        // The handler runs before the rewind: it still sees 250, while the time is 0 once the step
        // is over.
        ++completed;
        timeSeen = sound->time();
    };
    sound->play();
    frames(29);
    EXPECT_EQ(completed, 0);
    frame(); // 30 steps = 250 ms, the whole sound
    EXPECT_EQ(completed, 1);
    EXPECT_DOUBLE_EQ(timeSeen, 250);
    EXPECT_FALSE(sound->playing());
    EXPECT_EQ(sound->time(), 0);
    // Two more sound lengths show that a completed sound stays at rest. It also stays alive, since
    // it was loaded without auto-destroy.
    frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sound->destroyed());
}

TEST_F(SoundTest, LoopedSoundCompletesAtEveryLoopEndAndPlaysOn) {
    auto sound = load("assets/sounds/short.ogg", true);
    int completed = 0;
    sound->onComplete = [&] { ++completed; };
    sound->play();
    // 36 steps are 300 ms, one loop of 250 and 50 ms into the next. The 30 steps further on add
    // exactly one more loop.
    frames(36);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sound->playing());
    EXPECT_DOUBLE_EQ(sound->time(), 50);
    frames(30);
    EXPECT_EQ(completed, 2);
    EXPECT_DOUBLE_EQ(sound->time(), 50);
}

TEST_F(SoundTest, LoopedSoundPausedAndRewoundByItsHandlerStartsAgain) {
    auto sound = load("assets/sounds/short.ogg", true);
    // Pausing and rewinding inside the handler does not hold a looped sound: when the handler
    // returns, the loop starts it again from 0.
    sound->onComplete = [&] {
        sound->pause();
        sound->setTime(0);
    };
    // Starting at 200 leaves 50 ms, or 6 steps, to the end.
    sound->play(false, 200);
    frames(6); // reaches the end at 250 ms
    EXPECT_TRUE(sound->playing());
    EXPECT_EQ(sound->time(), 0);
    frames(12);
    EXPECT_DOUBLE_EQ(sound->time(), 100);
}

TEST_F(SoundTest, AutoDestroyingSoundGoesAtItsEndOrAtStop) {
    auto a = std::make_shared<Sound>();
    // The last argument asks for the sound to destroy itself when it is done.
    a->loadEmbedded("assets/sounds/short.ogg", false, true);
    G::sound.list.add(a);
    a->play();
    frames(30);
    EXPECT_TRUE(a->destroyed());

    auto b = std::make_shared<Sound>();
    // Never listed, so no step could clean it up: stop() has to destroy it at once.
    b->loadEmbedded("assets/sounds/short.ogg", false, true).play();
    b->stop();
    EXPECT_TRUE(b->destroyed());
    EXPECT_EQ(G::sound.mixer()->voiceCount(), 0u);
}

TEST_F(SoundTest, EmptyAndMissingSoundsStaySilent) {
    std::vector<std::string> lines;
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    auto missing = load("assets/sounds/nothing-here.ogg");
    // The sink refers to the local vector, so it must be removed before that goes out of scope.
    // This is done ahead of the ASSERT, which can leave the test early.
    setTraceSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("assets/sounds/nothing-here.ogg"), std::string::npos);

    auto never = std::make_shared<Sound>();
    // A failed load and no load at all must behave alike: every call is accepted and has no effect
    // on playing or time.
    for (const auto& sound : {missing, never}) {
        EXPECT_TRUE(sound->empty());
        EXPECT_EQ(sound->length(), 0);
        sound->play();
        EXPECT_FALSE(sound->playing());
        sound->pause();
        sound->resume();
        sound->setVolume(0.3);
        frames(10);
        EXPECT_FALSE(sound->playing());
        EXPECT_EQ(sound->time(), 0);
    }
}

TEST_F(SoundTest, EffectiveVolumeIsOwnTimesGlobalTimesMute) {
    const auto reference = decoded("assets/sounds/exact.ogg");
    auto sound = load("assets/sounds/exact.ogg", true);
    sound->setVolume(0.5);
    G::sound.setVolume(0.5);
    sound->play();
    struct Case {
        bool muted;
        float gain;
    };
    // Counts the values already compared. It also grows during the muted step, so the last case
    // proves that a muted sound keeps moving: it must match the reference from two steps in, not
    // from where the mute began.
    std::size_t at = 0;
    // The sound's own 0.5 times the global 0.5 gives the gain of 0.25, and mute brings it to 0.
    for (const Case c : {Case{false, 0.25f}, Case{true, 0.0f}, Case{false, 0.25f}}) {
        G::sound.setMuted(c.muted);
        frame();
        const auto& out = device().output();
        for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], reference[at + i] * c.gain) << i;
        at += out.size();
    }
}

TEST_F(SoundTest, FadesMoveTheVolumeThroughTweens) {
    auto sound = load("assets/music/long.ogg");
    // Half of the one-second fade from 0.2 to 1.0 gives 0.6.
    sound->fadeIn(1.0, 0.2, 1.0);
    EXPECT_TRUE(sound->playing());
    G::tweens.update(0.5);
    EXPECT_DOUBLE_EQ(sound->volume(), 0.6);
    // Starts at the 0.6 reached so far and heads for 0.1, so half of the 0.5 s gives 0.35. If the
    // fade in still ran, both tweens would write the volume.
    sound->fadeOut(0.5, 0.1); // replaces the fade in, from where the volume is
    G::tweens.update(0.25);
    EXPECT_DOUBLE_EQ(sound->volume(), 0.35);
    G::tweens.clear(); // a state switch drops fades
    G::tweens.update(0.5);
    EXPECT_DOUBLE_EQ(sound->volume(), 0.35);
}

TEST_F(SoundTest, APreloadedSoundPlaysFromMemoryWithoutTouchingItsFile) {
    const auto reference = decoded("assets/sounds/exact.ogg");
    EXPECT_FALSE(SoundCache::preload("assets/sounds/nothing-here.ogg"));
    // Taken after the failed preload, so whatever that attempt counted does not enter the
    // differences below.
    const std::uint64_t start = Assets::readCount();
    ASSERT_TRUE(SoundCache::preload("assets/sounds/exact.ogg"));
    ASSERT_TRUE(SoundCache::preload("assets/sounds/exact.ogg"));
    EXPECT_EQ(Assets::readCount(), start + 1) << "read once";

    // The file's bytes go bad on disk: the held copy still plays the sound as it was.
    folder.write("assets/sounds/exact.ogg", "not a sound any more");
    auto sound = load("assets/sounds/exact.ogg");
    // Emptied as at a state switch: the loaded sound keeps what it plays from.
    SoundCache::clear();
    EXPECT_EQ(Assets::readCount(), start + 1) << "loading a held sound reads nothing";
    ASSERT_FALSE(sound->empty());
    sound->play();
    std::vector<float> played;
    // Without recording, the output holds one step at a time and has to be gathered after each
    // frame.
    while (sound->playing()) {
        frame();
        const auto& out = device().output();
        played.insert(played.end(), out.begin(), out.end());
    }
    // The sound is played in whole steps, so the last one may run past the end of the reference.
    ASSERT_GE(played.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) ASSERT_FLOAT_EQ(played[i], reference[i]) << i;

    // Not held any more: the next load reads the (now broken) file and counts it.
    EXPECT_TRUE(load("assets/sounds/exact.ogg")->empty());
    EXPECT_EQ(Assets::readCount(), start + 2);
}

} // namespace
} // namespace flx
