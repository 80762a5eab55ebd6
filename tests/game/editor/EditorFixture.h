#pragma once

// Shared set-up of the chart editor tests: no chart held by play, the editor opening at section 0,
// an unbound save record, and helpers that drive the editor with the mouse.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/system/Assets.h"
#include "engine/graphics/Camera.h"
#include "gameplay/PlayState.h"
#include "engine/game/TransitionableState.h"
#include "engine/input/KeyCode.h"
#include "shell/Paths.h"
#include "shell/PlayerSettings.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        flx::Assets::init("./");
        // As after a song: a week's assets chosen, the default stage's arrows.
        Paths::setCurrentLevel("week1");
        PlayState::curStage = "daytime";
        flx::G::save = flx::Save();
        flx::G::save.data() = {{"fpsCap", 120}};
        flx::TransitionableState::defaultTransIn = nullptr;
        flx::TransitionableState::defaultTransOut = nullptr;
        PlayerSettings::reset();
        PlayerSettings::init();
        ChartingState::lastSection = 0;
        PlayState::SONG = nullptr;
    }
    void TearDown() override {
        h.reset();
        PlayerSettings::reset();
        flx::G::save = flx::Save();
        PlayState::SONG = nullptr;
    }

    static flx::StateFactory editor() {
        return [] { return flx::makeState<ChartingState>(); };
    }

    // Opens the editor on a chart of the given sections ("Test" has no audio, "Tutorial" has).
    ChartingState* openOn(nlohmann::json sections, const std::string& song = "Test", int bpm = 150) {
        PlayState::SONG = std::make_shared<nlohmann::json>(nlohmann::json{
            {"song", song}, {"bpm", bpm}, {"notes", std::move(sections)}, {"speed", 1}, {"validScore", true}});
        h.reset();
        h = std::make_unique<flx::test::Harness>(editor());
        return h->stateAs<ChartingState>();
    }

    // Screen position of a world point (the camera scrolls with the playhead).
    static flx::Point onScreen(double worldX, double worldY) {
        return {worldX - flx::G::camera->scroll.x, worldY - flx::G::camera->scroll.y};
    }
    // The camera eases towards the playhead it follows: waits until it rests, so that a screen point
    // stays on its cell.
    void settleCamera() {
        for (int i = 0; i < 600; ++i) {
            const flx::Point before = flx::G::camera->scroll;
            h->advance();
            if (flx::G::camera->scroll.x == before.x && flx::G::camera->scroll.y == before.y) return;
        }
    }
    // Points at a grid cell for a frame (the cursor snaps there), then clicks it.
    void clickCell(int column, int row, std::initializer_list<int> held = {}) {
        settleCamera();
        const flx::Point at = onScreen(column * 40 + 20, row * 40 + 20);
        h->moveMouse(at.x, at.y);
        h->advance();
        for (const int key : held) h->press(key);
        h->click(at.x, at.y);
        for (const int key : held) h->release(key);
        h->advance();
    }
    // Keys held together for one frame.
    void chord(std::initializer_list<int> keys) {
        for (const int key : keys) h->press(key);
        h->advance();
        for (const int key : keys) h->release(key);
        h->advance();
    }
    const nlohmann::json& notesOf(int sectionIndex) {
        return h->stateAs<ChartingState>()->song()["notes"][static_cast<std::size_t>(sectionIndex)]["sectionNotes"];
    }

    std::unique_ptr<flx::test::Harness> h;

    // A section record as the editor writes them.
    static nlohmann::json section(int lengthInSteps, nlohmann::json notes = nlohmann::json::array(),
                                  bool changeBPM = false, int bpm = 150) {
        return {{"lengthInSteps", lengthInSteps}, {"bpm", bpm},           {"changeBPM", changeBPM},
                {"mustHitSection", true},         {"sectionNotes", notes}, {"typeOfSection", 0},
                {"altAnim", false}};
    }
};
