#pragma once

#include <memory>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Text.h"
#include "shell/MusicBeatState.h"

// The intro cutscene of the first story week: an animation with a sound cue and a skip hint, then
// the week's first song (the story menu has already prepared it). Accept skips to the song after a
// confirm sound, Back returns to the main menu; only the first way out counts.
class ZevIntroState : public MusicBeatState {
public:
    // Set when the player skips or backs out.
    static inline bool leftState = false;

    std::shared_ptr<flx::Sprite> video;
    std::shared_ptr<flx::Text> instructions;
    // The cutscene has started to leave.
    bool finished = false;

    void create() override;
    void update(double elapsed) override;

private:
    void addVideo();
    void addInstructions();
    void startSong();
    void skip();
    void goBack();
};
