#pragma once

// Shared set-up of the chart editor tests: no chart held by play, the editor opening at section 0,
// an unbound save record, and helpers that drive the editor with the mouse.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/game/TransitionableState.h"
#include "engine/input/KeyCode.h"
#include "shell/PlayerSettings.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        flx::G::save = flx::Save();
        flx::G::save.data() = {{"fpsCap", 120}};
        flx::TransitionableState::defaultTransIn = nullptr;
        flx::TransitionableState::defaultTransOut = nullptr;
        PlayerSettings::reset();
        PlayerSettings::init();
        ChartingState::lastSection = 0;
    }
    void TearDown() override {
        PlayerSettings::reset();
        flx::G::save = flx::Save();
    }

    static flx::StateFactory editor() {
        return [] { return flx::makeState<ChartingState>(); };
    }

    // A section record as the editor writes them.
    static nlohmann::json section(int lengthInSteps, nlohmann::json notes = nlohmann::json::array(),
                                  bool changeBPM = false, int bpm = 150) {
        return {{"lengthInSteps", lengthInSteps}, {"bpm", bpm},           {"changeBPM", changeBPM},
                {"mustHitSection", true},         {"sectionNotes", notes}, {"typeOfSection", 0},
                {"altAnim", false}};
    }
};
