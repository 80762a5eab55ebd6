#pragma once

// Shared set-up of the menu screen tests: a fresh first player, an unbound save record holding the
// given options, and a look at the sounds the screen started.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/PlayerSettings.h"
#include "engine/G.h"
#include "engine/input/KeyCode.h"
#include "engine/audio/Sound.h"
#include "engine/game/State.h"
#include "engine/game/TransitionableState.h"
#include "support/GeneratedAssets.h"
#include "support/Harness.h"

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_ASSETS();
        flx::G::save = flx::Save();  // unbound: never written to disk
        flx::G::save.data() = {{"fpsCap", 120}};
        flx::TransitionableState::defaultTransIn = nullptr;
        flx::TransitionableState::defaultTransOut = nullptr;
        PlayerSettings::reset();
        PlayerSettings::init();
    }
    void TearDown() override {
        PlayerSettings::reset();
        flx::G::save.data() = nlohmann::json::object();
    }

    template <class T>
    static flx::StateFactory screen() {
        return [] { return flx::makeState<T>(); };
    }

    // Ids of the sounds in the managed list, in the order they were started.
    static std::vector<std::string> soundsPlayed() {
        std::vector<std::string> ids;
        for (const auto& sound : flx::G::sound.list.members)
            if (sound && !sound->destroyed()) ids.push_back(sound->assetId());
        return ids;
    }
    static long countSound(const std::string& name) {
        const auto ids = soundsPlayed();
        return std::count_if(ids.begin(), ids.end(),
                             [&](const std::string& id) { return id.find("/" + name + ".") != std::string::npos; });
    }

    // A key tapped and the frame after it run: whatever it started has had one frame.
    static void press(flx::test::Harness& h, int key) {
        h.tap(key);
        h.advance(1);
    }

    // Presses the keys together and runs the frame that sees them; they are let go with the next
    // frame, so a switch the frame asked for is still pending.
    static void pressTogether(flx::test::Harness& h, const std::vector<int>& keys) {
        for (int key : keys) h.press(key);
        h.advance(1);
        for (int key : keys) h.release(key);
    }
};
