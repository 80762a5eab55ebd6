/*
 * Reads frame lists in Sparrow XML, Packer text and plain cell grids, and checks the regions,
 * offsets and sizes that come out, along with what happens to broken input. The last test covers
 * the picture cache underneath. Parsed atlases and loaded pictures are handed out again while they
 * are held, so several tests compare pointers to show that nothing was read twice, and tests that
 * load files empty the cache at their end.
 */
#include <gtest/gtest.h>

#include "support/GfxFixtures.h"
#include "support/TempFolder.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"
#include "engine/core/Trace.h"

#include <string>
#include <vector>

namespace flx {
namespace {

// Four kinds of frame: trimmed, whole, rotated, and rotated with a trim. idle0001 stands before
// idle0000, so file order and name order give different results.
constexpr const char* atlasXml = R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="hero.png">
  <SubTexture name="idle0001" x="0" y="0" width="30" height="40" frameX="-5" frameY="-2" frameWidth="40" frameHeight="44"/>
  <SubTexture name="idle0000" x="30" y="0" width="40" height="44"/>
  <SubTexture name="turned0000" x="70" y="0" width="20" height="50" rotated="true"/>
  <SubTexture name="turnedTrim0000" x="90" y="0" width="20" height="50" rotated="true" frameX="-1" frameY="-3" frameWidth="56" frameHeight="24"/>
</TextureAtlas>)";

TEST(FrameCollection, SparrowKeepsFileOrderTrimAndRotation) {
    auto atlas = FrameCollection::fromSparrow(Graphic::blank(128, 64), atlasXml);
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->size(), 4);

    const Frame& trimmed = atlas->frames[0];
    EXPECT_EQ(trimmed.name, "idle0001");
    EXPECT_EQ(trimmed.region, (Rect{0, 0, 30, 40}));
    // The list gives the trim as negative numbers; the offset is the same distance with its sign
    // turned.
    EXPECT_EQ(trimmed.offset, (Point{5, 2}));
    EXPECT_EQ(trimmed.sourceSize, (Point{40, 44}));

    const Frame& untrimmed = atlas->frames[1];
    // Without the frame attributes the frame is taken as untrimmed: no offset, and the region's
    // own size as source size.
    EXPECT_EQ(untrimmed.offset, (Point{0, 0}));
    EXPECT_EQ(untrimmed.sourceSize, (Point{40, 44}));

    // A rotated frame is shown with its stored sides swapped.
    const Frame& turned = atlas->frames[2];
    EXPECT_TRUE(turned.rotated);
    // Stored 20 x 50, shown 50 x 20. The next frame names its full size, 56 x 24, which is already
    // the shown one and is not swapped.
    EXPECT_EQ(turned.sourceSize, (Point{50, 20}));
    EXPECT_EQ(atlas->frames[3].sourceSize, (Point{56, 24}));
    EXPECT_EQ(atlas->frames[3].offset, (Point{1, 3}));

    EXPECT_EQ(atlas->indexOf("idle0000"), 1);
    EXPECT_EQ(atlas->indexOf("nope"), -1);
    EXPECT_EQ(FrameCollection::fromSparrow(atlas->graphic(), atlasXml), atlas) << "parsed once while held";
}

TEST(FrameCollection, FramesWithUnusableNumbersAreSkippedAndTracedOnce) {
    // NaN, infinite, out-of-range and negative sizes were taken as they stood; a size beyond the int
    // range then reached an int conversion (undefined behaviour).
    std::vector<std::string> traces;
    // Lines are gathered in a local vector, so the sink is removed as soon as the atlas is parsed.
    setTraceSink([&](const std::string& line) { traces.push_back(line); });
    const std::string xml =
        test::TempFolder::read(std::string(FLX_SOURCE_DIR) + "/tests/fixtures/atlas/unusable-numbers.xml");
    auto atlas = FrameCollection::fromSparrow(Graphic::blank(128, 64), xml);
    setTraceSink({});
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->size(), 2);
    EXPECT_EQ(atlas->frames[0].name, "good0000");
    EXPECT_EQ(atlas->frames[0].region.width, 30.5) << "fractions read as they stand";
    EXPECT_EQ(atlas->frames[1].name, "good0001");
    // One line sums up the whole atlas, with the number of skipped frames and the first name,
    // instead of a line per frame.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("7 frame(s) with unusable numbers skipped, the first \"nanX0000\""), std::string::npos)
        << traces[0];

    // The text format follows the same rule: a negative width or one beyond the int range drops
    // its own line only.
    auto packed = FrameCollection::fromPacker(Graphic::blank(64, 64), "ok = 0 0 8 8\nneg = 0 0 -8 8\nbig = 0 0 1e300 8\n");
    ASSERT_EQ(packed->size(), 1);
    EXPECT_EQ(packed->frames[0].name, "ok");
}

TEST(FrameCollection, BrokenOrMissingSourcesGiveNoFrames) {
    EXPECT_EQ(FrameCollection::fromSparrow(nullptr, atlasXml), nullptr);
    EXPECT_EQ(FrameCollection::fromSparrow(Graphic::blank(8, 8), "<TextureAtlas><SubTexture"), nullptr);
    // An atlas without frames is valid and gives an empty collection; null is kept for a missing
    // graphic or XML that does not parse.
    auto empty = FrameCollection::fromSparrow(Graphic::blank(8, 8), "<TextureAtlas/>");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), 0);
}

TEST(FrameCollection, SparrowAssetPairLoadsFromTheRunFolder) {
    // The scratch folder is also entered, so the relative asset paths below resolve inside it.
    test::TempFolder folder(true);
    test::writePng(folder / "assets/images/hero.png", *Graphic::solid(128, 64, 0xFF00FF00));
    folder.write("assets/images/hero.xml", atlasXml);
    auto atlas = FrameCollection::fromSparrowAsset("assets/images/hero.png", "assets/images/hero.xml");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->size(), 4);
    EXPECT_EQ(atlas->graphic()->pixel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(FrameCollection::fromSparrowAsset("assets/images/hero.png", "assets/images/hero.xml"), atlas);
    // The list's path counts too: the loaded picture with a missing list gives null, not the atlas
    // held for the other pair.
    EXPECT_EQ(FrameCollection::fromSparrowAsset("assets/images/hero.png", "assets/images/none.xml"), nullptr);
    // Keeps later tests from getting this picture by its path once the folder is gone.
    Graphic::clearCache();
}

TEST(FrameCollection, PackerTextAndCells) {
    // A line that does not fit the format is skipped and the rest still read; the name is
    // everything before the equals sign, spaces inside included.
    auto packed = FrameCollection::fromPacker(Graphic::blank(64, 64), "walk 0 = 0 0 16 20\nbad line\nwalk 1 = 16 0 16 20\n");
    ASSERT_NE(packed, nullptr);
    ASSERT_EQ(packed->size(), 2);
    EXPECT_EQ(packed->frames[1].name, "walk 1");
    EXPECT_EQ(packed->frames[1].region, (Rect{16, 0, 16, 20}));

    // 7 x 6 cells of a 24 x 13 image: three per row, two rows; the ragged edges are left out.
    auto cells = FrameCollection::fromCells(Graphic::blank(24, 13), 7, 6);
    ASSERT_EQ(cells->size(), 6);
    // Cells are numbered row by row: 3 opens the second row at y 6, and 5 is its third cell, at x
    // 2 x 7 = 14.
    EXPECT_EQ(cells->frames[3].region, (Rect{0, 6, 7, 6}));
    EXPECT_EQ(cells->frames[5].region, (Rect{14, 6, 7, 6}));
}

TEST(FrameCollection, AtlasOfAPictureStoredSmallerGivesItsFramesInShownPixels) {
    // A 300 x 150 sheet shown at 400 x 200: its frame list counts stored pixels, three quarters of
    // the shown ones, so a frame 565 wide is stored 423.75 wide.
    test::TempFolder folder(true);
    test::writePngShownAt(folder / "assets/images/small.png", *Graphic::blank(300, 150), 400, 200);
    const auto graphic = Graphic::fromAsset("assets/images/small.png");
    ASSERT_NE(graphic, nullptr);
    auto atlas = FrameCollection::fromSparrow(graphic, R"(<TextureAtlas imagePath="small.png">
  <SubTexture name="trim0000" x="30" y="15" width="60" height="45" frameX="-3" frameY="-6" frameWidth="423.75" frameHeight="90.75"/>
  <SubTexture name="turned0000" x="150" y="0" width="30" height="75" rotated="true"/>
</TextureAtlas>)");
    ASSERT_EQ(atlas->size(), 2);
    const Frame& trimmed = atlas->frames[0];
    // Every number grows by 400 / 300: 30, 15, 60, 45 become 40, 20, 80, 60.
    EXPECT_EQ(trimmed.region, (Rect{40, 20, 80, 60}));
    EXPECT_EQ(trimmed.offset, (Point{4, 8}));
    // 423.75 x 4 / 3 is exactly 565, but a rounded factor could land just below it, and cutting
    // that to a whole number would lose a pixel.
    EXPECT_EQ(trimmed.sourceSize, (Point{565, 121})) << "whole, not a hair under";
    const Frame& turned = atlas->frames[1];
    // The region is scaled as it is stored, 30 x 75 to 40 x 100; only the source size has its
    // sides swapped.
    EXPECT_EQ(turned.region, (Rect{200, 0, 40, 100}));
    EXPECT_EQ(turned.sourceSize, (Point{100, 40}));

    auto packed = FrameCollection::fromPacker(graphic, "p = 0 0 75 30\n");
    ASSERT_EQ(packed->size(), 1);
    EXPECT_EQ(packed->frames[0].region, (Rect{0, 0, 100, 40}));
    EXPECT_EQ(packed->frames[0].sourceSize, (Point{100, 40}));
    Graphic::clearCache();
}

TEST(Graphic, CacheKeepsPersistentImagesAcrossAClear) {
    test::TempFolder folder(true);
    test::writePng(folder / "assets/images/a.png", *Graphic::solid(2, 2, 0xFF112233));
    test::writePng(folder / "assets/images/b.png", *Graphic::solid(2, 2, 0xFF445566));
    auto a = Graphic::fromAsset("assets/images/a.png");
    auto b = Graphic::fromAsset("assets/images/b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Graphic::fromAsset("assets/images/a.png"), a) << "one load per id";
    // The flag is set on the cached picture itself and read when the cache is cleared, so it can
    // be turned on after loading.
    b->persist = true;
    Graphic::clearCache();
    EXPECT_FALSE(Graphic::isCached("assets/images/a.png"));
    EXPECT_TRUE(Graphic::isCached("assets/images/b.png"));
    // Without this the final clear would leave b cached for the tests that follow.
    b->persist = false;
    Graphic::clearCache();
}

} // namespace
} // namespace flx
