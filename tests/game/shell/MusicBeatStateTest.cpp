/*
 * Drives the beat-tracking screens by setting the song clock by hand and running one engine frame,
 * then checks which steps and beats reached the hooks. Counting subclasses record the hook calls;
 * other tests cover the tempo map, the rainbow frame counter and the saved frame cap. The clock,
 * the tempo map and the save are static, so the fixture sets them before a test and puts them back
 * after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/Conductor.h"
#include "shell/Main.h"
#include "shell/MusicBeatState.h"
#include "shell/MusicBeatSubstate.h"
#include "engine/game/FpsCounter.h"
#include "engine/G.h"
#include "engine/game/TransitionableState.h"
#include "support/Harness.h"

namespace {

// Records which steps and beats reached the hooks.
class CountingState : public MusicBeatState {
public:
    using MusicBeatState::MusicBeatState;
    std::vector<int> steps, beats;
    void stepHit() override {
        steps.push_back(curStep);
        // The base call keeps the base class's own step handling running under the recorder.
        MusicBeatState::stepHit();
    }
    void beatHit() override { beats.push_back(curStep); }
};

class CountingSubstate : public MusicBeatSubstate {
public:
    std::vector<int> beats;
    void beatHit() override { beats.push_back(curStep); }
};

class MusicBeat : public ::testing::Test {
protected:
    void SetUp() override {
        Conductor::bpmChangeMap.clear();
        Conductor::songPosition = 0;
        Conductor::stepCrochet = 150;
        // The screen reapplies the saved cap as it runs, so the save holds a number before the
        // first frame.
        flx::G::save.data() = {{"fpsCap", 120}};
    }
    void TearDown() override {
        Conductor::bpmChangeMap.clear();
        Conductor::songPosition = 0;
        flx::G::save.data() = nlohmann::json::object();
        // One test starts Main, whose instance is global and would otherwise outlive the harness's
        // game.
        Main::shutdown();
    }
    // Moves the clock and runs one engine step.
    void at(flx::test::Harness& h, double position) {
        Conductor::songPosition = position;
        h.advance(1);
    }
};

TEST_F(MusicBeat, StepsAndBeatsFollowTheClock) {
    flx::test::Harness h([] { return std::make_shared<CountingState>(); });
    auto* s = h.stateAs<CountingState>();

    at(h, -500);
    // The division rounds down, not towards zero: -500 / 150 is -3.33, which gives step -4, and -4
    // / 4 gives beat -1.
    EXPECT_EQ(s->curStep, -4);
    EXPECT_EQ(s->curBeat, -1);
    at(h, 140);
    EXPECT_EQ(s->curStep, 0);
    at(h, 160);  // step 1: a step, no beat
    at(h, 450);  // step 3
    at(h, 900);  // jumps to step 6: one stepHit, the beat of step 4 is lost
    at(h, 1200); // step 8: step and beat
    at(h, 1200); // no change: nothing
    // The list starts at 1: the moves to steps -4 and 0 changed curStep without a stepHit.
    EXPECT_EQ(s->steps, (std::vector<int>{1, 3, 6, 8}));
    EXPECT_EQ(s->beats, (std::vector<int>{8}));
    EXPECT_TRUE(s->steps.size() == 4 && s->curBeat == 2);
}

TEST_F(MusicBeat, TempoMapGivesTheStepOfTheLastChangeReached) {
    Conductor::bpmChangeMap = {{0, 0, 100}, {64, 9600, 150}};
    Conductor::stepCrochet = 100;
    Conductor::songPosition = 10000;
    // The last change reached starts at step 64 and 9600 ms, so the result is 64 + (10000 - 9600)
    // / 100 = 68. One millisecond before that change the first entry still counts: 9599 / 100
    // rounds down to 95.
    EXPECT_EQ(stepAtSongPosition(), 68);
    Conductor::songPosition = 9599;
    EXPECT_EQ(stepAtSongPosition(), 95);
}

TEST_F(MusicBeat, SubstateCallsBeatHitOnEveryFourthStepOnly) {
    flx::test::Harness h([] { return std::make_shared<MusicBeatState>(); });
    auto sub = std::make_shared<CountingSubstate>();
    h.state()->openSubState(sub);
    // With 150 ms a step these positions are steps 1, 4, 5, 8 and 8 again; the repeat must not add
    // a second beat.
    for (double pos : {150.0, 600.0, 750.0, 1200.0, 1200.0}) at(h, pos);
    EXPECT_EQ(sub->beats, (std::vector<int>{4, 8}));
}

TEST_F(MusicBeat, RainbowCounterChangesColourEverySeventhFrame) {
    flx::test::Harness h([] { return std::make_shared<MusicBeatState>(); });
    // The last argument hands Main the harness's game in place of a new one, so h.advance also
    // drives Main's counter.
    Main::main(1280, 720, nullptr, [&](int, int, flx::StateFactory, int, int) -> flx::Game& { return h.game(); });
    flx::G::save.data()["fpsRain"] = true;
    MusicBeatState::currentColor = 0;
    h.game().requestSwitch(std::make_shared<MusicBeatState>());
    h.advance(1);  // the switch, and the new screen's first frame

    std::vector<std::uint32_t> colours;
    std::uint32_t last = Main::instance()->fpsCounter->color();
    for (int frame = 2; frame <= 56; ++frame) {
        h.advance(1);
        std::uint32_t now = Main::instance()->fpsCounter->color();
        if (now != last) colours.push_back(now);
        if (frame == 7) {
            EXPECT_EQ(now, 0xFF9400D3u) << "first change on the 7th frame";
        }
        last = now;
    }
    // Changes fall on frames 7, 14 and so on up to 56, which makes eight. Seven colours form the
    // cycle, so index 6 is its last and index 7 its first again.
    ASSERT_EQ(colours.size(), 8u);
    EXPECT_EQ(colours[6], 0xFFFF0000u);
    EXPECT_EQ(colours[7], 0xFF9400D3u) << "the eighth change is violet again";
}

TEST_F(MusicBeat, SavedCapIsReappliedAndTheEntryTransitionIsTraced) {
    flx::TransitionableState::defaultTransIn = std::make_shared<flx::TransitionData>(
        flx::TransitionType::Fade, 0xFF000000, 1.0, flx::Point{0, -1}, flx::TransitionTileData{},
        flx::Rect{-200, -200, 1792, 1008});
    flx::test::Harness h([] { return std::make_shared<MusicBeatState>(); });
    // The default is static and is needed only while the first screen is built; clearing it keeps
    // the transition out of later tests.
    flx::TransitionableState::defaultTransIn = nullptr;
    EXPECT_TRUE(h.traced("source/MusicBeatState:31: reg (x: -200 | y: -200 | w: 1792 | h: 1008)"));

    flx::G::save.data()["fpsCap"] = 240;
    h.advance(1);
    EXPECT_EQ(Main::getFPSCap(), 240);
}

} // namespace
