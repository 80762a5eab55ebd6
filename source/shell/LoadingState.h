#pragma once

#include <memory>
#include <string>

#include "engine/game/State.h"

// The hand-over into a song or the week's intro: switches to the target, stopping the music first
// when asked. (No loading screen is ever shown: every asset is on disk, so the target itself is
// returned.)
class LoadingState {
public:
    LoadingState() = delete;

    // Minimum time a loading screen would stay up after its fade-in.
    static constexpr double MIN_TIME = 1;

    static std::shared_ptr<flx::State> getNextState(std::shared_ptr<flx::State> target, bool stopMusic = false);
    static void loadAndSwitchState(std::shared_ptr<flx::State> target, bool stopMusic = false);

    // The loaded chart's instrumental and voices.
    static std::string getSongPath(const std::string& song);
    static std::string getVocalPath(const std::string& song);
};
