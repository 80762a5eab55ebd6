/*
 * Follows the start of the program from window settings and command line through library loading
 * to the first screen and the save written at exit. The first tests call the start-up steps one at
 * a time; the last runs the real main function with an SDL window and ends it with a queued quit
 * event. Asset libraries, sound and save are global, so library tests reset the registry between
 * runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include <filesystem>

#include "menus/TitleState.h"
#include "shell/ApplicationMain.h"
#include "shell/VQio.h"
#include "engine/graphics/Renderer.h"
#include "engine/system/Json.h"
#include "support/GeneratedAssets.h"
#include "shell/LoadingState.h"
#include "shell/ManifestResources.h"
#include "engine/system/Assets.h"
#include "engine/G.h"
#include "engine/audio/Sound.h"
#include "support/OggFixture.h"
#include "support/TempFolder.h"
#include "support/Harness.h"

namespace {

TEST(StartUp, ConfigurationOverridesWindowThenContextFieldsAndIgnoresTheRest) {
    nlohmann::json attributes = ApplicationMain::defaultWindowAttributes();
    // A key is looked for among the window fields first and then among those of "context"; a key
    // found in neither is dropped. So vsync lands in the context, and fields not named keep their
    // defaults.
    ApplicationMain::applyConfig(attributes, {{"width", 800}, {"vsync", true}, {"nonsense", 3}});
    EXPECT_EQ(attributes["width"], 800);
    EXPECT_EQ(attributes["context"]["vsync"], true);
    EXPECT_FALSE(attributes.contains("nonsense"));
    EXPECT_FALSE(attributes["context"].contains("nonsense"));
    EXPECT_EQ(attributes["title"], "BWK' - Zev Week");
    EXPECT_EQ(attributes["resizable"], true);
}

TEST(StartUp, WindowArgumentsOverrideAttributes) {
    nlohmann::json attributes = ApplicationMain::defaultWindowAttributes();
    ApplicationMain::applyArguments(attributes,
                                    {"--window-width=1000", "--window-fullscreen", "--window-title=Hi there", "-x"});
    flx::WindowConfig config = ApplicationMain::toWindowConfig(attributes);
    EXPECT_EQ(config.width, 1000);
    EXPECT_EQ(config.height, 720);
    EXPECT_TRUE(config.fullscreen);
    EXPECT_EQ(config.title, "Hi there");
}

TEST(StartUp, LibrariesComeFromTheRootPathAndTheWeeksAreEmpty) {
    flx::test::TempFolder run(true);
    flx::Assets::reset();
    // These manifests list no assets; a name is enough to register a library.
    for (const char* lib : {"songs", "shared", "default"})
        run.write(std::string("base/manifest/") + lib + ".json",
                  std::string(R"({"name":")") + lib + R"(","rootPath":"../assets/","version":2,"assets":[]})");

    // init only records the root path and the library names; preload does the loading, so the
    // order matters.
    ManifestResources::init({{"rootPath", "base/"}});
    EXPECT_EQ(ManifestResources::rootPath, "base/");
    EXPECT_EQ(ManifestResources::preloadLibraries, (std::vector<std::string>{"week1", "week2"}));
    EXPECT_EQ(ManifestResources::preloadLibraryNames, (std::vector<std::string>{"songs", "shared", "default"}));
    ManifestResources::preload();
    // week1 and week2 are present although no manifest was written for them, and looking up an
    // asset in them finds nothing.
    for (const char* lib : {"songs", "shared", "week1", "week2", "default"}) EXPECT_TRUE(flx::Assets::hasLibrary(lib));
    EXPECT_FALSE(flx::Assets::exists("week1:assets/week1/images/x.png", "IMAGE"));

    // Emptying the registry here keeps the libraries loaded from base/ out of the second run.
    flx::Assets::reset();
    ManifestResources::init();
    EXPECT_EQ(ManifestResources::rootPath, "./");
    EXPECT_THROW(ManifestResources::preload(), std::exception);  // no manifests under ./
    flx::Assets::reset();
}

TEST(StartUp, HandOverStopsTheMusicOnlyWhenAsked) {
    flx::test::TempFolder run(true);
    // Two seconds of sound is enough for the track to be still playing at the first check.
    flx::test::writeOgg(run / "assets/music/menu.ogg", {.seconds = 2});
    flx::test::Harness harness([] { return std::make_shared<flx::State>(); });
    flx::G::sound.playMusic("assets/music/menu.ogg");
    ASSERT_TRUE(flx::G::sound.music);
    auto target = std::make_shared<flx::State>();
    EXPECT_EQ(LoadingState::getNextState(target), target);
    EXPECT_TRUE(flx::G::sound.music->playing());
    EXPECT_EQ(LoadingState::getNextState(target, true), target);
    // Stopping leaves the music object in place, so it can still be asked whether it plays.
    EXPECT_FALSE(flx::G::sound.music->playing());

    LoadingState::loadAndSwitchState(target);
    // The switch takes effect during the next frame, not inside the call.
    harness.advance(1);
    EXPECT_EQ(harness.state(), target.get());
    EXPECT_EQ(LoadingState::getSongPath("Tutorial"), "songs:assets/songs/tutorial/Inst.ogg");
    EXPECT_EQ(LoadingState::getVocalPath("Tutorial"), "songs:assets/songs/tutorial/Voices.ogg");
}

TEST(StartUp, TheExecutablesWayInReachesTheWindowTheStorageFolderAndThePortal) {
    SKIP_WITHOUT_ASSETS();
    flx::test::TempFolder dataHome;
    // Sends the save into a temporary folder, where it can be read back and the user's own data
    // stays out of reach.
    flx::test::ScopedEnv data("XDG_DATA_HOME", dataHome.path().string());
    flx::test::ScopedEnv backend("FLX_BACKEND", "sdl"); // on SDL's dummy video driver
    // This flag is static; clearing it makes the title go through its first-time path even if
    // another test ran it before.
    TitleState::initialized = false;

    // Holds copies of the window's properties, because the checks run after main has returned.
    struct Window {
        std::string title;
        Uint32 flags = 0;
        int x = 0, y = 0, width = 0, height = 0;
    } seen;
    // Runs while the game object builds its first screen: the window is open by then. The quit
    // pushed here ends the frame loop at its first poll, as closing the window would.
    const auto title = [&seen] {
        SDL_Window* window = SDL_RenderGetWindow(flx::G::renderer->sdlRenderer());
        seen.title = SDL_GetWindowTitle(window);
        seen.flags = SDL_GetWindowFlags(window);
        SDL_GetWindowPosition(window, &seen.x, &seen.y);
        SDL_GetWindowSize(window, &seen.width, &seen.height);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return flx::makeState<TitleState>();
    };
    std::vector<std::string> args = {"zevweek", "--window-borderless", "--window-x=40", "--window-y=30",
                                     "--window-hidden=true", "--window-width=640", "--window-nonsense=1"};
    std::vector<char*> argv;
    // The pointers refer to the strings in args, so args must stay unchanged until main returns.
    for (auto& arg : args) argv.push_back(arg.data());
    EXPECT_EQ(ApplicationMain::main(static_cast<int>(argv.size()), argv.data(), title), 0);

    EXPECT_EQ(seen.title, "BWK' - Zev Week");
    EXPECT_TRUE(seen.flags & SDL_WINDOW_BORDERLESS);
    EXPECT_TRUE(seen.flags & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(seen.flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(seen.flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_ALLOW_HIGHDPI));
    EXPECT_EQ(seen.x, 40);
    EXPECT_EQ(seen.y, 30);
    EXPECT_EQ(seen.width, 640);
    // Only the width was given, so the height is still the default.
    EXPECT_EQ(seen.height, 720);

    // The record the title bound and filled is written at exit, under the company and file names.
    const auto record = dataHome / "Tuk/Zev Week/tuk/zev-limited.json";
    ASSERT_TRUE(std::filesystem::exists(record));
    // A file that fails to parse becomes a null value whose "fpsCap" is null too, so the check
    // fails without a crash. 120 is the default cap, which shows that the defaults were filled
    // during the run.
    EXPECT_EQ(flx::Json::parseBounded(flx::test::TempFolder::read(record)).value_or(nullptr)["fpsCap"], 120);

    // Set by the run of main above; noLogin then puts a "v" in front of it.
    EXPECT_EQ(VQio::applicationVersion, "0.2.7.1");
    VQio::noLogin("");
    EXPECT_EQ(VQio::GAME_VER, "v0.2.7.1");
}

} // namespace
