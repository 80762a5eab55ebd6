#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Object.h"
#include "shell/MusicBeatSubstate.h"

namespace flx {
class Timer;
}
class Boyfriend;

// The game-over overlay: the player's singer dies where it stood, the camera glides onto it and the
// game-over music loops until Accept retries the song (a confirm pose, an end jingle and a fade to
// black) or Back leaves for the story menu or free play.
class GameOverSubstate : public MusicBeatSubstate {
public:
    // The screen position of the player's singer.
    GameOverSubstate(double x, double y);

    std::shared_ptr<Boyfriend> bf;
    // The point the camera glides onto: the middle of the dying singer.
    std::shared_ptr<flx::Object> camFollow;
    // Appended to the sound and music names; "-pixel" on the pixel-art stages.
    std::string stageSuffix;
    // The retry has started.
    bool isEnding = false;

    void update(double elapsed) override;
    void beatHit() override {}

    // Starts the retry; a second call does nothing.
    void endBullshit();

private:
    void leave();
    void startRetryFade();

    std::shared_ptr<flx::Timer> retryTimer_;
    // Back was pressed: the retry must not switch states any more.
    bool leaving_ = false;
};
