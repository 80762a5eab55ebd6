#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gameplay/PlayFixture.h"
#include "game/menus/ScratchRun.h"
#include "engine/input/KeyCode.h"
#include "gameplay/Note.h"
#include "gameplay/Replay.h"

// A scripted run of one chart is recorded, saved as a replay file, loaded again and played back:
// the same judgements, score and accuracy come out.

namespace {

constexpr std::array<int, 4> kLaneKeys{flx::KeyCode::LEFT, flx::KeyCode::DOWN, flx::KeyCode::UP, flx::KeyCode::RIGHT};
// Small steps: playback judges each press one step after the recording did (two for the second
// note of a chord), and both must stay inside the curve's full-points band.
constexpr double kStep = 1.0 / 240;

struct Outcome {
    int sicks, goods, bads, shits, misses, score, totalPlayed;
    double accuracy;
    bool operator==(const Outcome&) const = default;
};

// A press of one or more lanes at a note's time, held for a while.
struct ScriptedPress {
    double time;
    std::vector<int> lanes;
    double holdMs = 50;
};

class ReplayRoundTripTest : public PlayFixture {
protected:
    void TearDown() override {
        if (saved) std::filesystem::remove(*saved);
        PlayState::rep = nullptr;
        PlayFixture::TearDown();
    }

    // Every note is sorted out: none waits to spawn, no player's note is still on screen.
    bool allJudged() const {
        if (!play() || !play()->unspawnNotes.empty()) return false;
        int left = 0;
        play()->notes->forEachAlive([&](const std::shared_ptr<Note>& note) { left += note->mustPress ? 1 : 0; });
        return left == 0;
    }

    // Runs the chart to its last judgement; the presses land in the frame whose clock first reaches
    // their time less one step.
    Outcome run(const ChartSong& chart, const std::vector<ScriptedPress>& presses) {
        start(chart);
        std::size_t next = 0;
        std::vector<std::pair<double, int>> releases;
        for (int frame = 0; frame < 60 * 240 && !allJudged(); ++frame) {
            const double nextClock = Conductor::songPosition + kStep * 1000;
            for (auto it = releases.begin(); it != releases.end();) {
                if (nextClock >= it->first) {
                    harness->release(kLaneKeys[it->second]);
                    it = releases.erase(it);
                } else {
                    ++it;
                }
            }
            if (next < presses.size() && nextClock >= presses[next].time - kStep * 1000) {
                for (int lane : presses[next].lanes) {
                    harness->press(kLaneKeys[lane]);
                    releases.emplace_back(presses[next].time + presses[next].holdMs, lane);
                }
                ++next;
            }
            harness->advance(1, kStep);
        }
        EXPECT_TRUE(allJudged());
        const PlayState& p = *play();
        return {PlayState::sicks, PlayState::goods, PlayState::bads, PlayState::shits, PlayState::misses,
                p.songScore, p.totalPlayed, p.accuracy};
    }

    std::optional<std::filesystem::path> saved;
};

TEST_F(ReplayRoundTripTest, PlaybackOfASavedRunJudgesTheSame) {
    // The saved file goes to a replay folder of this test's own: the replay browser's tests list
    // the shared one.
    flx::test::ScratchRun scratch({"assets/replays"});
    // Taps, a chord, held notes and two notes left alone. Held notes avoid the left lane: playback
    // holds every lane but the one of the first recorded release.
    const ChartSong chart = PlayFixture::chart({
        {true, {{600, 0, 0}, {1200, 1, 0}, {1800, 2, 0}, {2100, 3, 0}}},
        {true, {{2400, 1, 450}, {3600, 2, 0}, {4200, 0, 0}, {4200, 3, 0}}},
        {true, {{4800, 3, 300}, {5400, 1, 0}, {6000, 2, 0}, {6600, 0, 0}}},
    });
    const std::vector<ScriptedPress> script = {
        {600, {0}},  {1200, {1}},        {1800, {2}}, {2100, {3}}, {2400, {1}, 600},
        // 3600 is missed
        {4200, {0, 3}}, {4800, {3}, 450}, // 5400 is missed
        {6000, {2}}, {6600, {0}},
    };

    const Outcome recorded = run(chart, script);
    EXPECT_EQ(recorded.misses, 2);
    EXPECT_EQ(recorded.sicks, 10);
    EXPECT_EQ(recorded.totalPlayed, 12 + 3 + 2);
    ASSERT_TRUE(PlayState::rep);
    EXPECT_EQ(PlayState::rep->replay.keyPresses.size(), 10u);

    saved = PlayState::rep->saveReplay("Tutorial", PlayState::storyDifficulty);
    ASSERT_TRUE(saved);
    harness.reset();

    PlayState::rep = std::make_shared<Replay>(Replay::LoadReplay(saved->filename().string()));
    EXPECT_EQ(PlayState::rep->replay.keyPresses.size(), 10u);
    PlayState::loadRep = true;
    const Outcome played = run(chart, {});
    EXPECT_EQ(played, recorded);
    EXPECT_DOUBLE_EQ(played.accuracy, recorded.accuracy);
}

} // namespace
