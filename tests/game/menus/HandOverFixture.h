#pragma once

// Menu screens that hand over to play: the play state's hand-over statics, the best scores and the
// week unlocks start from a fresh run and are left that way.

#include "gameplay/Highscore.h"
#include "gameplay/PlayState.h"
#include "menus/StoryMenuState.h"
#include "game/menus/MenuFixture.h"

class HandOverFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        freshRun();
    }
    void TearDown() override {
        freshRun();
        MenuFixture::TearDown();
    }

    static void freshRun() {
        Highscore::songScores.clear();
        StoryMenuState::weekUnlocked = {true, false, false};
        PlayState::SONG = nullptr;
        PlayState::storyPlaylist.clear();
        PlayState::isStoryMode = false;
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
    }
};
