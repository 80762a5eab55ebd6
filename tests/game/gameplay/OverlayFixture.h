#pragma once

// The screens around a song: the pause and game-over overlays opened over a stand-in for the play
// screen (a state with a world camera and a HUD camera that stops updating under its overlays), and
// the week's cutscene and end picture switched to from it. The game's record is bound to a slot of
// the test's own (so flushes can be read back), the first player has the default keys and a week-1
// chart is prepared for the play state these screens lead to.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/game/SubState.h"
#include "engine/graphics/Camera.h"
#include "engine/system/Assets.h"
#include "engine/system/Save.h"
#include "gameplay/Conductor.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/MusicBeatState.h"
#include "shell/Paths.h"
#include "shell/PlayerSettings.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"

class OverlayHost : public MusicBeatState {
public:
    void create() override {
        auto world = std::make_shared<flx::Camera>();
        hud = std::make_shared<flx::Camera>();
        hud->bgColor = 0;
        flx::G::cameras.reset(world);
        flx::G::cameras.add(hud);
        MusicBeatState::create();
    }
    std::shared_ptr<flx::Camera> hud;
};

class OverlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        flx::Assets::init("./");
        flx::Save::forgetAll();
        const std::string slot = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ASSERT_TRUE(flx::G::save.bind(slot, "overlay-test"));
        std::filesystem::remove(flx::G::save.file());
        flx::G::save.data() = {{"fpsCap", 120}};
        PlayerSettings::reset();
        PlayerSettings::init();
        Paths::setCurrentLevel("week1");
        PlayState::SONG = Song::loadFromJson("moon-high", "moon-high");
        PlayState::storyDifficulty = 2;
        PlayState::isStoryMode = false;
        PlayState::loadRep = false;
        PlayState::offsetTesting = false;
        PlayState::curStage = "forest";
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<OverlayHost>(); });
        harness->advance(1);
    }
    void TearDown() override {
        harness.reset();
        if (flx::G::save.isBound()) std::filesystem::remove(flx::G::save.file());
        flx::Save::forgetAll();
        flx::G::save = flx::Save();
        PlayerSettings::reset();
        PlayState::SONG = nullptr;
        Paths::currentLevel.reset();
        flx::Assets::reset();
    }

    // Opens the overlay over the host; it is installed and updated in the next frame.
    template <class T>
    std::shared_ptr<T> open(std::shared_ptr<T> overlay) {
        harness->state()->openSubState(overlay);
        harness->advance(1);
        return overlay;
    }

    void pressTogether(const std::vector<int>& keys) {
        for (int key : keys) harness->press(key);
        harness->advance(1);
        for (int key : keys) harness->release(key);
    }

    // Managed sounds started from an asset of this name (sounds and music alike).
    static long countSound(const std::string& name) {
        return std::count_if(flx::G::sound.list.members.begin(), flx::G::sound.list.members.end(), [&](const auto& s) {
            return s && !s->destroyed() && s->assetId().find("/" + name + ".") != std::string::npos;
        });
    }

    // The record as it stands on disk.
    // The record's file once the writes handed to the background have landed.
    static nlohmann::json onDisk() {
        flx::Save::settle();
        std::ifstream in(flx::G::save.file());
        if (!in) return nullptr;
        return nlohmann::json::parse(in);
    }

    std::unique_ptr<flx::test::Harness> harness;
};
