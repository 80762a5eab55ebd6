#pragma once

// A play state built only as far as judging needs it (singer, dancer, note group, the player's
// strum arrows, the HUD camera), inside a running game over an empty state. Notes are placed by
// hand and the song clock is set directly, so every judgement happens at a chosen timing error.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/game/State.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"
#include "engine/input/KeyCode.h"
#include "game/gameplay/PlayFixture.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/Character.h"
#include "gameplay/Note.h"
#include "gameplay/Replay.h"

class JudgingFixture : public PlayFixture {
protected:
    // Arrow keys of the first player's scheme, in lane order.
    static constexpr std::array<int, 4> kLaneKeys{flx::KeyCode::LEFT, flx::KeyCode::DOWN, flx::KeyCode::UP,
                                                  flx::KeyCode::RIGHT};

    void SetUp() override {
        PlayFixture::SetUp();
        if (IsSkipped()) return;
        harness = std::make_unique<flx::test::Harness>([] { return flx::makeState<flx::State>(); });
        Conductor::changeBPM(100);
        Conductor::songPosition = 0;
        resetCounters();

        playState = std::make_shared<PlayState>();
        playState->boyfriend = std::make_shared<Boyfriend>(850, 450, "bf");
        playState->gf = std::make_shared<Character>(400, 130, "gf");
        playState->notes = std::make_shared<flx::TypedGroup<Note>>();
        playState->add(playState->notes);
        playState->playerStrums = std::make_shared<flx::TypedGroup<flx::Sprite>>();
        for (int lane = 0; lane < 4; ++lane) {
            auto strum = std::make_shared<flx::Sprite>();
            strum->ID = lane;
            playState->playerStrums->add(strum);
        }
        playState->camHUD = std::make_shared<flx::Camera>();
        playState->generatedMusic = true;
        PlayState::rep = std::make_shared<Replay>("na");
    }

    void TearDown() override {
        playState.reset();
        resetCounters();
        PlayFixture::TearDown();
    }

    static void resetCounters() {
        PlayState::sicks = PlayState::goods = PlayState::bads = PlayState::shits = PlayState::misses = 0;
        PlayState::repPresses = PlayState::repReleases = 0;
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        PlayState::curStage = "";
    }

    static void setOption(const std::string& key, bool on = true) { option(key, on); }

    // A player's note in the visible group, hittable now.
    std::shared_ptr<Note> addNote(double strumTime, int lane, bool sustain = false) {
        auto note = std::make_shared<Note>(strumTime, lane, last, sustain);
        note->mustPress = true;
        note->canBeHit = true;
        playState->notes->add(note);
        last = note;
        return note;
    }

    // Holds the lanes' keys down for one frame (let go with the next), then judges that frame.
    void pressLanes(const std::vector<int>& lanes) {
        for (int lane : lanes) harness->press(kLaneKeys[lane]);
        harness->advance(1);
        playState->keyShit();
        for (int lane : lanes) harness->release(kLaneKeys[lane]);
    }
    // Runs one frame with whatever keys are down and judges it.
    void judgeFrame() {
        harness->advance(1);
        playState->keyShit();
    }

    std::shared_ptr<PlayState> playState;
    std::shared_ptr<Note> last;
};
