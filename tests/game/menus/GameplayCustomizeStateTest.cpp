/*
 * Checks the screen where the player drags the hit picture to a chosen place, and that this place
 * reaches both the save data and the disk. The fixture binds a save inside a temporary folder, and
 * open() builds a new screen from whatever that save holds, so a test can change the data and open
 * again to see the effect. Dragging is driven through real mouse moves in window pixels, which
 * have to be converted through the camera that draws the picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/GameplayCustomizeState.h"
#include "menus/OptionsMenu.h"
#include "engine/system/Assets.h"
#include "engine/system/Json.h"
#include "engine/system/Save.h"
#include "game/menus/MenuFixture.h"
#include "support/TempFolder.h"

namespace {

using flx::KeyCode;
using nlohmann::json;

class LayoutTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        // The stage's pictures come from the "shared" library.
        flx::Assets::init("./");
        flx::Save::forgetAll();
        flx::Save::setCompany("Tuk");
        flx::Save::setFile("Zev Week");
        // The company and file names are set before the bind, and later writes depend on the bind
        // having worked, so a failure here ends the setup.
        ASSERT_TRUE(flx::G::save.bind("zev-limited", "tuk"));
        flx::G::save.data() = {{"fpsCap", 120}};
    }
    void TearDown() override {
        // The screen goes first, while the save and the assets it was built with are still in
        // place. The base fixture is torn down last, in the reverse order of SetUp.
        harness.reset();
        flx::G::save = flx::Save();
        flx::Save::forgetAll();
        flx::Save::setCompany("");
        flx::Save::setFile("");
        flx::Assets::reset();
        MenuFixture::TearDown();
    }
    void open() {
        // Without this reset, make_unique would build the second harness while the first still
        // exists, since the assignment destroys the old one only afterwards.
        harness.reset();
        harness = std::make_unique<flx::test::Harness>(screen<GameplayCustomizeState>());
        harness->advance();
    }
    GameplayCustomizeState* layout() const { return harness->stateAs<GameplayCustomizeState>(); }
    // The picture's centre in window pixels, through its own camera.
    flx::Point pictureCentreOnScreen() const {
        const auto& sick = *layout()->sick;
        const flx::Camera& hud = *layout()->camHUD;
        // The camera zooms around the middle of its view: the offset from that middle is scaled,
        // then the middle is added back. At zoom 1 with no scroll the half sizes cancel and the
        // result is simply the picture's own centre.
        const double zoom = hud.effectiveZoom();
        return {(sick.x + sick.width / 2 - hud.scroll.x - hud.width / 2.0) * zoom + hud.width / 2.0,
                (sick.y + sick.height / 2 - hud.scroll.y - hud.height / 2.0) * zoom + hud.height / 2.0};
    }
    json onDisk() const {
        // A file that does not parse gives a JSON null, so the comparisons that follow fail.
        return flx::Json::parseBounded(flx::test::TempFolder::read(flx::G::save.file())).value_or(nullptr);
    }

    // The order of these members matters: the environment variable takes its value from home, so
    // home is built first. Both exist before SetUp runs, so the save is bound with the temporary
    // folder in effect.
    flx::test::TempFolder home;
    flx::test::ScopedEnv data{"XDG_DATA_HOME", home.path().string()};
    std::unique_ptr<flx::test::Harness> harness;
};

TEST_F(LayoutTest, FirstVisitStoresTheDefaultPlaceWithoutMarkingItChosen) {
    open();
    EXPECT_DOUBLE_EQ(layout()->sick->x, 569);
    EXPECT_DOUBLE_EQ(layout()->sick->y, 310);
    EXPECT_EQ(flx::G::save.data()["changedHitX"], 569);
    EXPECT_EQ(flx::G::save.data()["changedHitY"], 310);
    // The default place is stored without the flag, which is what tells it apart from a place the
    // player chose.
    EXPECT_FALSE(flx::Json::getBool(flx::G::save.data(), "changedHit"));
    EXPECT_TRUE(flx::G::mouse.visible);
    EXPECT_EQ(layout()->sick->cameras, std::vector<flx::Camera*>{layout()->camHUD.get()});

    flx::G::save.data()["changedHit"] = true;
    flx::G::save.data()["changedHitX"] = 100;
    flx::G::save.data()["changedHitY"] = 40;
    open();
    EXPECT_DOUBLE_EQ(layout()->sick->x, 100) << "a chosen place is kept";
    EXPECT_DOUBLE_EQ(layout()->sick->y, 40);
}

TEST_F(LayoutTest, DragFollowsThePointerOnThePicturesCameraAndTheDropIsWrittenAtOnce) {
    open();
    // The stage's camera shows the world at 0.4 to 0.9; beats bump the picture's own camera off 1.
    harness->advanceSeconds(0.3);
    for (int beat = 0; beat < 5; ++beat) layout()->beatHit();
    // The zoom has to be clearly off 1 here, or a drag that ignored the camera's zoom would pass
    // unnoticed.
    ASSERT_GT(layout()->camHUD->zoom, 1.04);
    const flx::Point start = pictureCentreOnScreen();
    harness->moveMouse(start.x, start.y);
    harness->mouseDown();
    harness->advance();
    // Ten steps of 20 left and 10 down add up to the 200 and 100 expected below, with a frame
    // after each so the picture can follow.
    for (int i = 1; i <= 10; ++i) {
        harness->moveMouse(start.x - 20 * i, start.y + 10 * i);
        harness->advance();
    }
    const flx::Point end = pictureCentreOnScreen();
    EXPECT_NEAR(end.x, start.x - 200, 2) << "the picture stays under the pointer";
    EXPECT_NEAR(end.y, start.y + 100, 2);
    harness->mouseUp();
    harness->advance();

    const double x = layout()->sick->x, y = layout()->sick->y;
    EXPECT_EQ(flx::G::save.data()["changedHit"], true);
    EXPECT_DOUBLE_EQ(flx::Json::getNumber(flx::G::save.data(), "changedHitX"), x);
    // The file is read right after the release frame, so it holds the new place only if the drop
    // itself wrote it.
    const json disk = onDisk();
    EXPECT_EQ(disk["changedHit"], true) << "on disk before any other write";
    EXPECT_DOUBLE_EQ(disk["changedHitX"].get<double>(), x);
    EXPECT_DOUBLE_EQ(disk["changedHitY"].get<double>(), y);
}

TEST_F(LayoutTest, ReleaseOffThePictureStoresNothing) {
    open();
    // This point lies far from the default place at 569, 310, so the press does not take hold of
    // the picture.
    harness->moveMouse(5, 5);
    harness->mouseDown();
    harness->advance();
    harness->mouseUp();
    harness->advance();
    EXPECT_FALSE(flx::Json::getBool(flx::G::save.data(), "changedHit"));
    EXPECT_EQ(flx::G::save.data()["changedHitX"], 569);
}

TEST_F(LayoutTest, ArrowsAndOpponentFollowTheOptions) {
    open();
    ASSERT_EQ(layout()->strumLineNotes->length(), 8u);
    EXPECT_EQ(layout()->playerStrums->length(), 4u);
    EXPECT_DOUBLE_EQ(layout()->strumLineNotes->members[0]->y, 25);
    EXPECT_EQ(layout()->dad->curCharacter, "zev");

    // Both options are read when the screen is built, so it has to be opened again: the arrows
    // move from y 25 to 555 and the opponent changes.
    flx::G::save.data()["downscroll"] = true;
    flx::G::save.data()["altzev"] = true;
    open();
    for (const auto& arrow : layout()->strumLineNotes->members) EXPECT_DOUBLE_EQ(arrow->y, 555);
    EXPECT_EQ(layout()->dad->curCharacter, "altzev");
}

TEST_F(LayoutTest, BackHidesThePointerAndReturnsToTheOptions) {
    open();
    harness->tap(KeyCode::ESCAPE);
    EXPECT_FALSE(flx::G::mouse.visible);
    EXPECT_EQ(countSound("cancelMenu"), 1);
    harness->advance();
    EXPECT_TRUE(harness->stateAs<OptionsMenu>());
}

TEST_F(LayoutTest, EveryBeatBumpsBothCamerasAndTraces) {
    open();
    harness->clearTraces();
    const double zoom = flx::G::camera->zoom;
    // The beat is called directly with no frame in between, so the exact step of 0.015 can be
    // expected.
    layout()->beatHit();
    EXPECT_NEAR(flx::G::camera->zoom, zoom + 0.015, 1e-9);
    EXPECT_TRUE(harness->traced("source/GameplayCustomizeState:"));
    EXPECT_TRUE(harness->traced("beat"));
}

} // namespace
