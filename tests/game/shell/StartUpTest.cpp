#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/ApplicationMain.h"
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
    for (const char* lib : {"songs", "shared", "default"})
        run.write(std::string("base/manifest/") + lib + ".json",
                  std::string(R"({"name":")") + lib + R"(","rootPath":"../assets/","version":2,"assets":[]})");

    ManifestResources::init({{"rootPath", "base/"}});
    EXPECT_EQ(ManifestResources::rootPath, "base/");
    EXPECT_EQ(ManifestResources::preloadLibraries, (std::vector<std::string>{"week1", "week2"}));
    EXPECT_EQ(ManifestResources::preloadLibraryNames, (std::vector<std::string>{"songs", "shared", "default"}));
    ManifestResources::preload();
    for (const char* lib : {"songs", "shared", "week1", "week2", "default"}) EXPECT_TRUE(flx::Assets::hasLibrary(lib));
    EXPECT_FALSE(flx::Assets::exists("week1:assets/week1/images/x.png", "IMAGE"));

    flx::Assets::reset();
    ManifestResources::init();
    EXPECT_EQ(ManifestResources::rootPath, "./");
    EXPECT_THROW(ManifestResources::preload(), std::exception);  // no manifests under ./
    flx::Assets::reset();
}

TEST(StartUp, HandOverStopsTheMusicOnlyWhenAsked) {
    flx::test::TempFolder run(true);
    flx::test::writeOgg(run / "assets/music/menu.ogg", {.seconds = 2});
    flx::test::Harness harness([] { return std::make_shared<flx::State>(); });
    flx::G::sound.playMusic("assets/music/menu.ogg");
    ASSERT_TRUE(flx::G::sound.music);
    auto target = std::make_shared<flx::State>();
    EXPECT_EQ(LoadingState::getNextState(target), target);
    EXPECT_TRUE(flx::G::sound.music->playing());
    EXPECT_EQ(LoadingState::getNextState(target, true), target);
    EXPECT_FALSE(flx::G::sound.music->playing());

    LoadingState::loadAndSwitchState(target);
    harness.advance(1);
    EXPECT_EQ(harness.state(), target.get());
    EXPECT_EQ(LoadingState::getSongPath("Tutorial"), "songs:assets/songs/tutorial/Inst.ogg");
    EXPECT_EQ(LoadingState::getVocalPath("Tutorial"), "songs:assets/songs/tutorial/Voices.ogg");
}

} // namespace
