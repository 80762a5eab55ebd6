#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/game/State.h"
#include "shell/MultiCallback.h"
#include "shell/MusicBeatState.h"

namespace flx {
class Sprite;
}

// The hand-over into a song or the week's intro: switches to the target, stopping the music first
// when asked. Every asset is on disk, so the hand-over returns the target itself and the loading
// screen below is never shown by the game.
//
// The loading screen shows the title logo and the dancing title character while it makes sure the
// song's audio and the week's libraries are there, stays up at least MIN_TIME after its fade-in,
// then switches to the target. Loads run at once on the main thread.
class LoadingState : public MusicBeatState {
public:
    // Minimum time the screen stays up after its fade-in.
    static constexpr double MIN_TIME = 1;

    static std::shared_ptr<flx::State> getNextState(std::shared_ptr<flx::State> target, bool stopMusic = false);
    static void loadAndSwitchState(std::shared_ptr<flx::State> target, bool stopMusic = false);

    // The loaded chart's instrumental and voices.
    static std::string getSongPath();
    static std::string getVocalPath();
    static std::string getSongPath(const std::string& song);
    static std::string getVocalPath(const std::string& song);

    LoadingState(std::shared_ptr<flx::State> target, bool stopMusic);

    std::shared_ptr<flx::State> target;
    bool stopMusic = false;
    // Pending loads; null until the songs library is ready.
    std::unique_ptr<MultiCallback> callbacks;
    std::shared_ptr<flx::Sprite> logo;
    std::shared_ptr<flx::Sprite> gfDance;
    bool danceLeft = false;

    void create() override;
    void beatHit() override;
    void destroy() override;

    // Registers the sound of this id unless it is already loaded, loads it and fires it.
    void checkLoadSong(const std::string& path);
    // Registers and loads a library not loaded yet. Throws "Missing library: <name>" for one that
    // has no manifest path.
    void checkLibrary(const std::string& library);
    void onLoad();

    // The "songs" library, registered from its manifest when it is not yet; the future holds the
    // error when the manifest cannot be read, parsed or opened.
    static std::shared_future<void> initSongsManifest();

private:
    // The loads and the intro timer, once the songs library is ready.
    void startLoads();
    // Registers a load with `callbacks` and returns the function that fires it.
    std::function<void()> pending(const std::string& id);
};
