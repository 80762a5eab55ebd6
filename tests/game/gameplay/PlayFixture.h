#pragma once

// A play state booted on the headless harness with a chart of the test's own making (or one of the
// generated charts), an unbound save record holding the test's options, and the story statics reset.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/game/TransitionableState.h"
#include "engine/system/Assets.h"
#include "engine/system/Save.h"
#include "gameplay/Conductor.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/Paths.h"
#include "shell/PlayerSettings.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        flx::Assets::init("./");
        flx::G::save = flx::Save();  // unbound: never written to disk
        flx::G::save.data() = {{"fpsCap", 120}, {"scrollSpeed", 1}, {"accuracyDisplay", true}};
        flx::TransitionableState::defaultTransIn = nullptr;
        flx::TransitionableState::defaultTransOut = nullptr;
        flx::TransitionableState::skipNextTransIn = false;
        flx::TransitionableState::skipNextTransOut = false;
        PlayerSettings::reset();
        PlayerSettings::init();
        Paths::setCurrentLevel("week1");
        resetStatics();
    }
    void TearDown() override {
        harness.reset();
        resetStatics();
        PlayerSettings::reset();
        Paths::currentLevel.reset();
        flx::G::save.data() = nlohmann::json::object();
        flx::Assets::reset();
    }

    static void resetStatics() {
        PlayState::SONG = nullptr;
        PlayState::isStoryMode = false;
        PlayState::storyWeek = 0;
        PlayState::storyPlaylist.clear();
        PlayState::storyDifficulty = 1;
        PlayState::campaignScore = 0;
        PlayState::loadRep = false;
        PlayState::offsetTesting = false;
        PlayState::prevCamFollow = nullptr;
    }

    static void option(const std::string& key, nlohmann::json value) { flx::G::save.data()[key] = std::move(value); }

    // A chart record: "song" names the stage and the audio (a generated song, so the audio exists).
    // Each section is {mustHitSection, [[time, lane, sustain], ...]}.
    struct SectionSpec {
        bool mustHit = true;
        std::vector<std::vector<double>> notes;
        bool altAnim = false;
    };
    static ChartSong chart(const std::vector<SectionSpec>& sections, const std::string& song = "Tutorial", int bpm = 100,
                           double speed = 1, const std::string& player2 = "zev") {
        nlohmann::json notes = nlohmann::json::array();
        for (const SectionSpec& s : sections)
            notes.push_back({{"mustHitSection", s.mustHit},
                             {"sectionNotes", s.notes},
                             {"lengthInSteps", 16},
                             {"altAnim", s.altAnim}});
        nlohmann::json record = {{"song", {{"song", song},
                                           {"bpm", bpm},
                                           {"speed", speed},
                                           {"needsVoices", true},
                                           {"player1", "bf"},
                                           {"player2", player2},
                                           {"notes", notes}}}};
        return Song::parseJSONshit(record.dump());
    }

    // Boots a play state of the chart set in PlayState::SONG (none: the fallback chart).
    PlayState& start() {
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<PlayState>(); });
        return *harness->stateAs<PlayState>();
    }
    PlayState& start(ChartSong song) {
        PlayState::SONG = std::move(song);
        return start();
    }
    PlayState* play() const { return harness ? harness->stateAs<PlayState>() : nullptr; }

    // Runs frames until the song's music has started.
    void runToSongStart() {
        ASSERT_TRUE(harness->advanceUntil([this] { return play() && !play()->startingSong; }, 2000));
    }

    std::unique_ptr<flx::test::Harness> harness;
};
