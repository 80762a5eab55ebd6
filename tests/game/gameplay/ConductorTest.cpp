/*
 * Checks the beat and step lengths Conductor derives from a tempo, and the map of tempo changes it
 * builds from a song's sections. Conductor's values are static, so each test starts again from 100
 * BPM, with a trace sink collecting the lines it writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/Conductor.h"
#include "engine/core/Trace.h"

namespace {

using nlohmann::json;

json section(int lengthInSteps, bool changeBPM = false, double bpm = 0) {
    return {{"lengthInSteps", lengthInSteps}, {"changeBPM", changeBPM}, {"bpm", bpm}, {"sectionNotes", json::array()}};
}

class ConductorTest : public ::testing::Test {
protected:
    void SetUp() override {
        flx::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        Conductor::changeBPM(100);
    }
    // The sink captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { flx::setTraceSink({}); }

    std::vector<std::string> traces;
};

TEST_F(ConductorTest, StartValues) {
    // A beat lasts 60000 / 100 = 600 ms and a step is a quarter of that.
    EXPECT_DOUBLE_EQ(Conductor::crochet, 600);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 150);
    EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, 10 / 60.0 * 1000);
    Conductor::safeFrames = 5; // nothing reads it back
    EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, 10 / 60.0 * 1000);
    // Puts the static back for the tests that follow.
    Conductor::safeFrames = 10;
}

TEST_F(ConductorTest, ChangeBpmSetsBothLengths) {
    Conductor::changeBPM(150);
    EXPECT_EQ(Conductor::bpm, 150);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 400);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 100);
}

TEST_F(ConductorTest, TempoOfZeroOrBelowIsIgnored) {
    Conductor::changeBPM(120);
    for (int bad : {0, -60}) {
        Conductor::changeBPM(bad);
        EXPECT_EQ(Conductor::bpm, 120);
        EXPECT_DOUBLE_EQ(Conductor::crochet, 500);
    }
    // One trace for each refused tempo, in loop order, so the second belongs to -60.
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_NE(traces[0].find("source/Conductor:"), std::string::npos);
    EXPECT_NE(traces[1].find(": ignored tempo -60"), std::string::npos);
}

TEST_F(ConductorTest, MapHoldsOnlyRealChangesAndTracesIt) {
    const json song = {{"bpm", 100},
                       {"notes", {section(16), section(16, true, 200), section(16, true, 200), section(16, true, 100)}}};
    Conductor::mapBPMChanges(song);
    // Entries hold step, time in ms and tempo. Sixteen steps of 150 ms reach 2400; two sections at
    // 200 BPM add 32 steps of 75 ms, giving step 48 at 4800. The repeated 200 adds no entry.
    EXPECT_EQ(Conductor::bpmChangeMap, (std::vector<TempoChange>{{16, 2400, 200}, {48, 4800, 100}}));
    EXPECT_EQ(Conductor::bpm, 100); // the map leaves the tempo alone
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "source/Conductor:59: new BPM map BUDDY [{stepTime: 16, songTime: 2400, bpm: 200},"
                         "{stepTime: 48, songTime: 4800, bpm: 100}]");
}

TEST_F(ConductorTest, MapEdgeCases) {
    struct Case {
        const char* name;
        json song;
        std::vector<TempoChange> expected;
    };
    // A section's own change applies before its length is added: 16 steps at 200 BPM put the next
    // change at 1200 ms. With 100.5 the change is noticed, but the tempo is stored as 100.
    const Case cases[] = {
        {"no change", {{"bpm", 150}, {"notes", {section(16), section(16)}}}, {}},
        {"change to the starting tempo", {{"bpm", 150}, {"notes", {section(16, true, 150)}}}, {}},
        {"fraction differs, integer tempo kept",
         {{"bpm", 100}, {"notes", {section(16), section(16, true, 100.5)}}},
         {{16, 2400, 100}}},
        {"own length at the new tempo",
         {{"bpm", 100}, {"notes", {section(16, true, 200), section(8, true, 100)}}},
         {{0, 0, 200}, {16, 1200, 100}}},
        {"zero and negative tempos are no change",
         {{"bpm", 100}, {"notes", {section(16, true, 0), section(16, true, -5), section(16, true, 200)}}},
         {{32, 4800, 200}}},
        {"no notes", {{"bpm", 100}}, {}},
        {"not a record", json(), {}},
    };
    for (const auto& c : cases) {
        // A leftover entry shows that the map is cleared even when the song yields no changes or
        // is not a record.
        Conductor::bpmChangeMap = {{1, 1, 1}};
        Conductor::mapBPMChanges(c.song);
        EXPECT_EQ(Conductor::bpmChangeMap, c.expected) << c.name;
    }
}

} // namespace
