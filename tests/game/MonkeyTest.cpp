// A seeded monkey walks every screen of the game from start-up, mashing keys, the mouse, the wheel
// and text in every frame: no frame may throw (which would reach the fatal-error path), and the
// save record on disk must always be a whole, readable record.
//
// ZEV_MONKEY_FRAMES (frames per screen, default 800), ZEV_MONKEY_SECONDS (walk the screens again
// and again until that much time has passed) and ZEV_MONKEY_SEED (default 1) make longer or other
// runs; scripts/monkey runs it under the sanitizers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "editor/ChartingState.h"
#include "engine/G.h"
#include "engine/system/Json.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"
#include "gameplay/Week1FinishedState.h"
#include "gameplay/ZevIntroState.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/GameplayCustomizeState.h"
#include "menus/LoadReplayState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsMenu.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "support/GeneratedAssets.h"
#include "shell/ManifestResources.h"
#include "support/Harness.h"
#include "support/Monkey.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

long fromEnvironment(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

struct Screen {
    std::string name;
    std::function<std::shared_ptr<flx::State>()> make;
};

std::shared_ptr<flx::State> playOf(const std::string& folder, const std::string& file, bool story) {
    PlayState::SONG = Song::loadFromJson(file, folder);
    PlayState::isStoryMode = story;
    PlayState::storyPlaylist = {Song::stringOf(*PlayState::SONG, "song")};
    const bool easy = file.ends_with("-easy"), hard = file.ends_with("-hard");
    PlayState::storyDifficulty = easy ? 0 : hard ? 2 : 1;
    return flx::makeState<PlayState>();
}

std::vector<Screen> everyScreen() {
    std::vector<Screen> screens = {
        {"main menu", [] { return flx::makeState<MainMenuState>(); }},
        {"story menu", [] { return flx::makeState<StoryMenuState>(); }},
        {"free play", [] { return flx::makeState<FreeplayState>(); }},
        {"replay browser", [] { return flx::makeState<LoadReplayState>(); }},
        {"options", [] { return flx::makeState<OptionsMenu>(); }},
        {"judgement layout", [] { return flx::makeState<GameplayCustomizeState>(); }},
        {"credits", [] { return flx::makeState<CreditsState>(); }},
        {"week cutscene", [] { return flx::makeState<ZevIntroState>(); }},
        {"week-end picture", [] { return flx::makeState<Week1FinishedState>(); }},
        {"chart editor", [] {
             PlayState::SONG = Song::loadFromJson("tutorial", "tutorial");
             return flx::makeState<ChartingState>();
         }},
    };
    bool story = false;
    for (const auto& [folder, file] : flx::test::everyGeneratedChart()) {
        screens.push_back({"play " + file, [folder, file, story] { return playOf(folder, file, story); }});
        story = !story;
    }
    return screens;
}

// The record on disk, when there is one, must read as a whole JSON object.
void expectWholeRecord(const fs::path& file, const std::string& where) {
    if (file.empty() || !fs::exists(file)) return;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto record = flx::Json::parseBounded(bytes);
    ASSERT_TRUE(record && record->is_object()) << "save record damaged during " << where;
}

} // namespace

TEST(Monkey, MashesEveryScreenWithoutCrashingOrDamagingTheRecord) {
    SKIP_WITHOUT_ASSETS();
    flx::test::TempFolder data;
    flx::test::ScopedEnv home("XDG_DATA_HOME", data.path().string());
    const long frames = fromEnvironment("ZEV_MONKEY_FRAMES", 800);
    const auto seed = static_cast<std::uint32_t>(fromEnvironment("ZEV_MONKEY_SEED", 1));

    // The libraries and fonts, as the application registers them before the first screen.
    ManifestResources::init();
    ManifestResources::preload();
    flx::test::Harness harness([] { return flx::makeState<TitleState>(); });
    flx::test::Monkey monkey(harness, seed);
    const auto mash = [&](const std::string& where) {
        for (long f = 0; f < frames; ++f) {
            monkey.frame();
            if (f % 50 == 0) {
                ASSERT_NO_FATAL_FAILURE(expectWholeRecord(flx::G::save.file(), where));
            }
        }
    };
    const auto started = std::chrono::steady_clock::now();
    const std::chrono::seconds budget{fromEnvironment("ZEV_MONKEY_SECONDS", 0)};
    ASSERT_NO_FATAL_FAILURE(mash("start-up and title"));
    do {
        for (const Screen& screen : everyScreen()) {
            SCOPED_TRACE(screen.name);
            flx::G::switchState(screen.make());
            ASSERT_NO_FATAL_FAILURE(mash(screen.name));
        }
    } while (std::chrono::steady_clock::now() - started < budget);
    flx::G::save.flush();
    expectWholeRecord(flx::G::save.file(), "the last flush");
}
