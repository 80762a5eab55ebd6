/*
 * Checks how missing or unusable save entries are filled with defaults, how the game size is
 * fitted to the stage, and how the frame cap is applied. The save tests put chosen entries into
 * the global save, run initSave and compare what is left. The fixture empties the save before and
 * after, since it is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/Main.h"
#include "shell/OrvelEngineData.h"
#include "engine/G.h"
#include "engine/game/Game.h"
#include "engine/system/Save.h"
#include "engine/game/State.h"

namespace {

// Returns a reference to the live save, so assigning to it changes what initSave reads.
nlohmann::json& data() { return flx::G::save.data(); }

class SaveDefaults : public ::testing::Test {
protected:
    void SetUp() override { data() = nlohmann::json::object(); }
    void TearDown() override { data() = nlohmann::json::object(); }
};

TEST_F(SaveDefaults, FirstRunFillsEveryDefaultAndLeavesTheRestAbsent) {
    OrvelEngineData::initSave();
    nlohmann::json expected = {{"newInput", true},    {"downscroll", false},  {"dfjk", false},
                               {"accuracyDisplay", true}, {"offset", 0},     {"songPosition", false},
                               {"etternaMode", false}, {"fps", false},        {"changedHitX", -1},
                               {"changedHitY", -1},   {"changedHit", false},  {"fpsRain", false},
                               {"fpsCap", 120},       {"scrollSpeed", 1},     {"npsDisplay", false}};
    // The whole object is compared, so an extra key fails the test just as a missing one does.
    EXPECT_EQ(data(), expected);
}

TEST_F(SaveDefaults, PresentValuesStayAndNullCountsAsMissing) {
    data() = {{"downscroll", true}, {"offset", 12.5}, {"fps", nullptr}, {"scrollSpeed", 2.3}};
    OrvelEngineData::initSave();
    EXPECT_EQ(data()["downscroll"], true);
    EXPECT_EQ(data()["offset"], 12.5);
    EXPECT_EQ(data()["fps"], false);
    EXPECT_EQ(data()["scrollSpeed"], 2.3);
}

TEST_F(SaveDefaults, FrameRateCapOutsideItsRangeIsReset) {
    struct Case {
        nlohmann::json saved;
        // The kept values include both ends, 60 and 285. Outside them, or for text, the cap falls
        // back to 120.
        nlohmann::json kept;
    } cases[] = {{300, 120}, {59, 120}, {290, 120}, {60, 60}, {285, 285}, {140.0, 140.0}, {"fast", 120}};
    for (const auto& c : cases) {
        data() = {{"fpsCap", c.saved}};
        OrvelEngineData::initSave();
        EXPECT_EQ(data()["fpsCap"], c.kept) << c.saved;
    }
}

TEST_F(SaveDefaults, LayoutPositionIsResetOnlyWhileTheFlagIsMissing) {
    data() = {{"changedHitX", 400}};
    OrvelEngineData::initSave();
    // The saved 400 is lost because changedHit is absent. When the flag is present, as below, the
    // positions are not touched and not even created.
    EXPECT_EQ(data()["changedHitX"], -1);
    EXPECT_EQ(data()["changedHit"], false);

    data() = {{"changedHit", true}};
    OrvelEngineData::initSave();
    EXPECT_FALSE(data().contains("changedHitX"));
    EXPECT_FALSE(data().contains("changedHitY"));
}

TEST(MainFit, GameCoversTheWholeStage) {
    struct Case {
        int stageW, stageH;
        double zoom;
        int gameW, gameH;
    } cases[] = {
        {1280, 720, 1, 1280, 720},
        {1000, 720, 0.78125, 1280, 922},
        {1920, 1080, 1.5, 1280, 720},
        {2560, 1080, 1.5, 1707, 720},
    };
    for (const auto& c : cases) {
        // The smaller of width / 1280 and height / 720 becomes the zoom, and the stage is divided
        // by it. For 1000x720 that is 0.78125, and 720 / 0.78125 = 921.6 becomes 922.
        Main::Fit fit = Main::fitToStage(c.stageW, c.stageH);
        EXPECT_DOUBLE_EQ(fit.zoom, c.zoom) << c.stageW << "x" << c.stageH;
        EXPECT_EQ(fit.gameWidth, c.gameW) << c.stageW << "x" << c.stageH;
        EXPECT_EQ(fit.gameHeight, c.gameH) << c.stageW << "x" << c.stageH;
    }
}

TEST(MainFrameRate, SavedCapIsAppliedAndNonPositiveCapsAreIgnored) {
    flx::Game game(1280, 720, [] { return std::make_shared<flx::State>(); });
    flx::G::save.data() = {{"fpsCap", 200}};
    OrvelEngineData::initSave();
    // No setFPSCap call comes before this, so initSave itself applied the saved cap.
    EXPECT_EQ(Main::getFPSCap(), 200);
    Main::setFPSCap(0);
    Main::setFPSCap(-5);
    EXPECT_EQ(Main::getFPSCap(), 200);
    flx::G::save.data() = nlohmann::json::object();
}

} // namespace
