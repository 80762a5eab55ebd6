/*
 * Keeps a screen up until its loads have fired, then switches to the target state. create() builds
 * the two sprites, registers the songs library and calls startLoads(), which counts each load in
 * the MultiCallback and runs it on the spot. The intro timer's id stays pending through all of
 * that, so the count can only reach zero once the timer fires, and onLoad() then makes the switch.
 * The static hand-over functions use none of this and pass the target straight through.
 */
#include "shell/LoadingState.h"

#include <filesystem>

#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "engine/core/Timer.h"
#include "engine/core/Trace.h"
#include "engine/game/TransitionData.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Sprite.h"
#include "engine/system/Assets.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "shell/Paths.h"

namespace {

std::shared_ptr<flx::TransitionData> noTransition() {
    return std::make_shared<flx::TransitionData>(flx::TransitionType::None);
}

std::string chartTitle() { return PlayState::SONG ? Song::stringOf(*PlayState::SONG, "song") : std::string(); }

// The manifest file of the songs library: its registered path, else "songs" itself (a bundle
// folder holds "library.json").
std::string songsManifestPath() {
    if (const auto path = flx::Assets::libraryPath("songs")) return *path;
    const std::string path = "songs";
    return path.ends_with(".bundle") ? path + "/library.json" : path;
}

} // namespace

std::shared_ptr<flx::State> LoadingState::getNextState(std::shared_ptr<flx::State> target, bool stopMusic) {
    if (stopMusic && flx::G::sound.music) flx::G::sound.music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<flx::State> target, bool stopMusic) {
    flx::G::switchState(getNextState(std::move(target), stopMusic));
}

std::string LoadingState::getSongPath() { return getSongPath(chartTitle()); }
std::string LoadingState::getVocalPath() { return getVocalPath(chartTitle()); }
std::string LoadingState::getSongPath(const std::string& song) { return Paths::inst(song); }
std::string LoadingState::getVocalPath(const std::string& song) { return Paths::voices(song); }

LoadingState::LoadingState(std::shared_ptr<flx::State> target, bool stopMusic)
    : MusicBeatState(noTransition(), noTransition()), target(std::move(target)), stopMusic(stopMusic) {}

void LoadingState::create() {
    logo = std::make_shared<flx::Sprite>(-150, -100);
    logo->setFrames(Paths::getSparrowAtlas("logoBumpin"));
    logo->antialiasing = true;
    logo->animation.addByPrefix("bump", "logo bumpin", 24);
    logo->animation.play("bump");
    logo->updateHitbox();

    gfDance = std::make_shared<flx::Sprite>(flx::G::width * 0.4, flx::G::height * 0.07);
    gfDance->setFrames(Paths::getSparrowAtlas("gfDanceTitle"));
    // danceLeft takes index 30 and then 0 to 14, danceRight takes 15 to 29. Neither loops, so each
    // holds its last frame until beatHit() starts the next one.
    gfDance->animation.addByIndices("danceLeft", "gfDance", {30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                                    "", 24, false);
    gfDance->animation.addByIndices("danceRight", "gfDance",
                                    {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, "", 24, false);
    gfDance->antialiasing = true;
    add(gfDance);
    add(logo);

    try {
        // The future is already settled on return, so get() does not wait; it rethrows a stored
        // error, which skips startLoads() and leaves callbacks null.
        initSongsManifest().get();
        startLoads();
    } catch (const std::exception& error) {
        // Nothing waits on a failed load: the screen stays as it is.
        FLX_TRACE(error.what());
    }
    MusicBeatState::create();
}

void LoadingState::startLoads() {
    callbacks = std::make_unique<MultiCallback>([this] { onLoad(); });
    // Must be registered ahead of the loads. They fire as soon as they finish, so without this id
    // the first song would take the count from 1 to 0 and switch at once; with it the count goes
    // 1, 2, 1.
    const auto introComplete = callbacks->add("introComplete");
    checkLoadSong(getSongPath());
    if (PlayState::SONG && Song::boolOf(*PlayState::SONG, "needsVoices")) checkLoadSong(getVocalPath());
    checkLibrary("shared");
    checkLibrary(PlayState::storyWeek > 0 ? "week" + std::to_string(PlayState::storyWeek) : "tutorial");

    flx::G::camera->fade(flx::G::camera->bgColor, 0.5, true);
    // 0.5 s of fade plus the 1 s of MIN_TIME gives 1.5 s from here. When checkLibrary() throws,
    // this line is not reached, introComplete stays pending and no switch follows.
    flx::Timer::create(0.5 + MIN_TIME, [introComplete](flx::Timer&) { introComplete(); });
}

void LoadingState::checkLoadSong(const std::string& path) {
    // Sounds are not kept between plays, so a song is always read again here.
    const auto loaded = pending("song:" + path);
    // An unreadable song is only traced and still fires, so it cannot hold up the switch; a
    // missing library throws instead.
    if (!flx::Assets::getBytes(path)) FLX_TRACE("could not load " + path);
    loaded();
}

void LoadingState::checkLibrary(const std::string& library) {
    flx::trace("source/LoadingState", 95, flx::Assets::hasLibrary(library) ? "true" : "false");
    if (flx::Assets::hasLibrary(library)) return;
    const auto path = flx::Assets::libraryPath(library);
    if (!path) throw std::runtime_error("Missing library: " + library);
    // Counted before the load, so the id stays pending if the registration throws.
    const auto loaded = pending("library:" + library);
    flx::Assets::registerLibraryFromFile(library, *path);
    loaded();
}

std::function<void()> LoadingState::pending(const std::string& id) {
    // Loads asked for before the songs library was ready are not counted.
    if (!callbacks) return [] {};
    return callbacks->add(id);
}

void LoadingState::onLoad() {
    if (stopMusic && flx::G::sound.music) flx::G::sound.music->stop();
    flx::G::switchState(target);
}

void LoadingState::beatHit() {
    MusicBeatState::beatHit();
    logo->animation.play("bump");
    // The flag flips before the choice: from its initial false, the first beat plays danceRight
    // and the second danceLeft.
    danceLeft = !danceLeft;
    gfDance->animation.play(danceLeft ? "danceRight" : "danceLeft");
}

void LoadingState::destroy() {
    MusicBeatState::destroy();
    callbacks.reset();
}

// Does all its work before returning and reports these failures through the future. A library that
// is already registered goes straight to success.
std::shared_future<void> LoadingState::initSongsManifest() {
    std::promise<void> ready;
    if (!flx::Assets::hasLibrary("songs")) {
        const std::string path = songsManifestPath();
        std::error_code error;
        // The error_code overload returns false instead of throwing, so an unreachable path is
        // reported like a missing file.
        if (!std::filesystem::is_regular_file(path, error)) {
            ready.set_exception(std::make_exception_ptr(
                std::runtime_error("There is no asset library with an ID of \"songs\"")));
            return ready.get_future().share();
        }
        try {
            flx::Assets::registerLibraryFromFile("songs", path);
        } catch (const std::exception&) {
            ready.set_exception(std::make_exception_ptr(
                std::runtime_error("Cannot parse asset manifest for library \"songs\"")));
            return ready.get_future().share();
        }
    }
    ready.set_value();
    return ready.get_future().share();
}
