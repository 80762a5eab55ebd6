// The asset generator's own parts: the atlas writer, the manifest writer and the worker pool.
#include <gtest/gtest.h>

#ifndef FLX_ASSETGEN_FRAMEWORK
// Stands in for the whole suite when the generator is not built, so the run reports a skip and not
// an absence of tests.
TEST(ArtTool, NeedsTheGenerator) {
    GTEST_SKIP() << "built without the asset generator (FLX_ASSETS=OFF)";
}
#else

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Manifest.h"
#include "ThreadPool.h"
#include "art/Atlas.h"
#include "art/Canvas.h"
#include "art/PackedImage.h"
#include "art/PngRowWriter.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"

namespace fs = std::filesystem;
using assetgen::Atlas;
using assetgen::Canvas;
using assetgen::Manifest;
using assetgen::PackedImage;
using assetgen::PngRowWriter;
using assetgen::ThreadPool;

namespace {

// A scratch folder for one test, removed with its contents when the object goes out of scope. The
// name joins the process id and a counter, so test processes running side by side, or two folders
// in one process, do not collide.
class TempDir {
public:
    TempDir()
        : path_(fs::temp_directory_path() /
                ("assetgen-tool-" + std::to_string(getpid()) + "-" + std::to_string(counter_++))) {
        // Clears what an earlier process with the same id may have left behind, so each test
        // starts with an empty folder.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    // Shared by all objects of the class, which is what makes the second folder of a process
    // differ from the first.
    static inline int counter_ = 0;
    fs::path path_;
};

// A transparent canvas with one opaque rectangle of the given colour.
Canvas block(int width, int height, int x, int y, int w, int h, double red) {
    // Whole-number edges fill whole pixels with no blended border, so a trim finds exactly w x h.
    // Only the red part of the colour varies, so two blocks with the same geometry and red have
    // identical pixels.
    Canvas canvas(width, height);
    cairo_rectangle(canvas.cr(), x, y, w, h);
    cairo_set_source_rgb(canvas.cr(), red, 0.5, 0.25);
    cairo_fill(canvas.cr());
    return canvas;
}

// One canvas for each number, alike except for the red. Repeating a number therefore repeats a
// drawing, which is how the tests describe a held frame.
std::vector<Canvas> frames(std::initializer_list<double> reds) {
    std::vector<Canvas> out;
    for (const double red : reds)
        out.push_back(block(40, 30, 5, 5, 20, 10, red));
    return out;
}

std::uint32_t pixel(cairo_surface_t* surface, int x, int y) {
    // Pending drawing must be flushed before the bytes are read directly. The stride counts bytes
    // and may include padding, so the row is found on the byte pointer before the cast to 32-bit
    // pixels.
    cairo_surface_flush(surface);
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as an empty string.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Soft-edged discs over a gradient: every alpha from 0 to 255, and colours that round when unpremultiplied.
Canvas mixedAlpha(int width, int height, Canvas::Alpha alpha, double backdrop) {
    // The backdrop value is the opacity at the left edge, rising to 1 at the right. With 1 the
    // gradient is opaque throughout; with 0 it starts fully clear.
    Canvas canvas(width, height, alpha);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0.9, 0.2, 0.4, backdrop);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0.1, 0.7, 0.3, 1);
    cairo_set_source(canvas.cr(), fade);
    cairo_paint(canvas.cr());
    // The context holds its own reference to the pattern once it is the source, so ours can be
    // dropped here.
    cairo_pattern_destroy(fade);
    for (int i = 0; i < 3; ++i) {
        // The centres lie at a quarter, a half and three quarters of the width, with opacities of
        // 0.2, 0.5 and 0.8. Neighbouring discs can overlap and blend, which gives further
        // in-between values.
        cairo_arc(canvas.cr(), width * (0.25 + 0.25 * i), height / 2.0, height / 3.0, 0, 2 * M_PI);
        cairo_set_source_rgba(canvas.cr(), 0.3 * i, 0.8, 1 - 0.3 * i, 0.2 + 0.3 * i);
        cairo_fill(canvas.cr());
    }
    return canvas;
}

void touch(const fs::path& file, std::size_t bytes) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the file has its full size
    // before a test scans the folder.
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
}

} // namespace

TEST(ArtToolAtlas, HeldFramesShareOneRegionAndCountOn) {
    Atlas atlas;
    // The first three drawings have equal pixels and must share a region; the fourth differs and
    // needs its own. Each still gets its own name and counter.
    atlas.addAnimation("hold", frames({0.2, 0.2, 0.2, 0.9}));
    atlas.addAnimation("next", frames({0.2}));
    ASSERT_EQ(atlas.frames().size(), 5u);
    EXPECT_EQ(atlas.frames()[0].name, "hold0000");
    EXPECT_EQ(atlas.frames()[3].name, "hold0003");
    EXPECT_EQ(atlas.frames()[4].name, "next0000");
    EXPECT_EQ(atlas.frames()[0].region, atlas.frames()[2].region);
    EXPECT_NE(atlas.frames()[0].region, atlas.frames()[3].region);
    EXPECT_EQ(atlas.frames()[4].region, atlas.frames()[0].region); // across animations too

    std::vector<Canvas> drawings = frames({0.1, 0.7});
    // The last argument says how many frames each drawing is held: 3 for the first and 2 for the
    // second, so two drawings give five names, 0000 to 0004. They begin at index 5, after the 4 +
    // 1 frames added above.
    atlas.addAnimation("scene", std::move(drawings), {3, 2});
    std::vector<std::string> names;
    for (std::size_t i = 5; i < atlas.frames().size(); ++i)
        names.push_back(atlas.frames()[i].name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"scene0000", "scene0001", "scene0002", "scene0003", "scene0004"}));
}

TEST(ArtToolAtlas, TrimmedFramesKeepTheirFullSizeInTheFrameList) {
    TempDir dir;
    Atlas trimmed;
    // The vector is built in a lambda because push_back can move a canvas in, while a braced list
    // would have to copy it.
    trimmed.addAnimation("dot", [] {
        std::vector<Canvas> v;
        v.push_back(block(100, 80, 30, 20, 10, 12, 1));
        return v;
    }());
    trimmed.write(dir.path(), "trimmed");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir.path() / "trimmed.xml").c_str()));
    const pugi::xml_node sub = doc.child("TextureAtlas").child("SubTexture");
    EXPECT_STREQ(doc.child("TextureAtlas").attribute("imagePath").as_string(), "trimmed.png");
    EXPECT_STREQ(sub.attribute("name").as_string(), "dot0000");
    EXPECT_EQ(sub.attribute("width").as_int(), 10);
    EXPECT_EQ(sub.attribute("height").as_int(), 12);
    // The offsets are negative because they place the full frame relative to the trimmed region:
    // the block starts 30 px right of and 20 px below the frame's corner. With the full size of
    // 100 x 80, a reader can put the block back where it was drawn.
    EXPECT_EQ(sub.attribute("frameX").as_int(), -30);
    EXPECT_EQ(sub.attribute("frameY").as_int(), -20);
    EXPECT_EQ(sub.attribute("frameWidth").as_int(), 100);
    EXPECT_EQ(sub.attribute("frameHeight").as_int(), 80);

    // With trimming off, the region is the whole 100 x 80 canvas and no frame attributes are
    // written, so a reader must take the region's size as the frame's.
    Atlas whole(false);
    whole.addAnimation("dot", [] {
        std::vector<Canvas> v;
        v.push_back(block(100, 80, 30, 20, 10, 12, 1));
        return v;
    }());
    whole.write(dir.path(), "whole");
    ASSERT_TRUE(doc.load_file((dir.path() / "whole.xml").c_str()));
    const pugi::xml_node full = doc.child("TextureAtlas").child("SubTexture");
    EXPECT_EQ(full.attribute("width").as_int(), 100);
    EXPECT_EQ(full.attribute("height").as_int(), 80);
    EXPECT_TRUE(full.attribute("frameX").empty());
}

// Frames of odd sizes with a block inside, drawn in shown pixels on canvases stored at a scale.
std::vector<Canvas> oddFrames(double scale) {
    std::vector<Canvas> v;
    // The sizes are chosen so that scaling does not come out whole: 565 x 0.75 = 423.75. The atlas
    // has to make up for such fractions and still report whole frame sizes to the game.
    for (const auto& [w, h] : {std::pair{565, 121}, std::pair{301, 203}, std::pair{97, 13}}) {
        Canvas canvas(w, h, scale);
        // The margins are 10 on the left, 20 on the right and 3 at the top and bottom, so a
        // mistake in the left offset is not hidden by symmetry.
        cairo_rectangle(canvas.cr(), 10, 3, w - 30, h - 6);
        cairo_set_source_rgb(canvas.cr(), 0.8, 0.2, 0.4);
        cairo_fill(canvas.cr());
        v.push_back(std::move(canvas));
    }
    return v;
}

TEST(ArtToolAtlas, AnAtlasStoredSmallerGivesTheGameTheFramesOfTheFullSizeOne) {
    // The game reads both through the same reader: the frame sizes it computes hit boxes from must
    // be exactly the full-size atlas's, and the pictures must sit within a stored pixel of them.
    TempDir dir;
    fs::create_directories(dir.path() / "assets" / "images");
    // The same drawings at three scales; the full-size atlas is the reference for the other two.
    for (const auto& [key, scale] : {std::pair{"full", 1.0}, std::pair{"small", 0.75}, std::pair{"fine", 15.0 / 16}}) {
        Atlas atlas;
        atlas.addAnimation("odd", oddFrames(scale));
        atlas.write(dir.path() / "assets" / "images", key);
    }
    const fs::path previous = fs::current_path();
    // The asset paths below are relative, so the test moves into its own folder while it loads
    // them and returns at the end.
    fs::current_path(dir.path());
    const auto full = flx::FrameCollection::fromSparrowAsset("assets/images/full.png", "assets/images/full.xml");
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->size(), 3);
    for (const auto& [key, scale] : {std::pair{"small", 0.75}, std::pair{"fine", 15.0 / 16}}) {
        const std::string images = std::string("assets/images/") + key;
        const auto small = flx::FrameCollection::fromSparrowAsset(images + ".png", images + ".xml");
        ASSERT_NE(small, nullptr) << key;
        ASSERT_EQ(small->size(), 3) << key;
        // Can be compared exactly because 0.75 and 15/16 are binary fractions, which a double
        // holds without rounding.
        EXPECT_EQ(small->graphic()->pixelWidth() * 1.0 / small->graphic()->width(), scale) << key;
        for (int i = 0; i < 3; ++i) {
            const flx::Frame& a = full->frames[i];
            const flx::Frame& b = small->frames[i];
            EXPECT_EQ(b.name, a.name);
            // The full frame size has no tolerance, since hit boxes come from it; only the trimmed
            // picture inside may shift.
            EXPECT_EQ(b.sourceSize, a.sourceSize) << key << " " << b.name;
            // One stored pixel measured in shown pixels: 1 / 0.75 is about 1.33. The width and
            // height below allow twice that, because both edges may be off.
            EXPECT_NEAR(b.offset.x, a.offset.x, 1 / scale) << key << " " << b.name;
            EXPECT_NEAR(b.offset.y, a.offset.y, 1 / scale) << key << " " << b.name;
            EXPECT_NEAR(b.shownWidth(), a.shownWidth(), 2 / scale) << key << " " << b.name;
            EXPECT_NEAR(b.shownHeight(), a.shownHeight(), 2 / scale) << key << " " << b.name;
        }
    }
    flx::Graphic::clearCache();
    fs::current_path(previous);
}

TEST(ArtToolAtlas, AStoredScaleMustGiveWholePixels) {
    TempDir dir;
    // A picture: its stored size must be exactly its shown size times the scale.
    Canvas whole(3100, 2050, 0.8);
    // 3100 x 0.8 = 2480 and 2050 x 0.8 = 1640, both whole, so this scale is accepted for a single
    // picture although an atlas refuses it below.
    EXPECT_EQ(whole.width(), 2480);
    EXPECT_EQ(whole.height(), 1640);
    EXPECT_EQ(whole.shownWidth(), 3100);
    EXPECT_NO_THROW(whole.writePng(dir.path() / "whole.png"));
    // 101 x 0.5 = 50.5 is not a whole number of pixels. The refusal must come as an exception, not
    // as a rounded picture of the wrong shown size.
    EXPECT_THROW(Canvas(101, 10, 0.5).writePng(dir.path() / "half.png"), std::invalid_argument);
    // An atlas: a binary fraction, one for every frame.
    Atlas fifths;
    // 0.8 is 4/5, which no sum of halves, quarters and so on reaches exactly.
    EXPECT_THROW(fifths.addAnimation("odd", oddFrames(0.8)), std::invalid_argument);
    Atlas mixed;
    mixed.addAnimation("odd", oddFrames(0.75));
    // Both scales are allowed on their own. Together they are not, because a sheet has one stored
    // and one shown size, and so one ratio for all its frames.
    EXPECT_THROW(mixed.addAnimation("more", oddFrames(0.5)), std::invalid_argument);
}

TEST(ArtToolAtlas, FramesKeepTheirOrderAndTheirPixelsAfterPacking) {
    TempDir dir;
    Atlas atlas(false);
    // The small frame comes first in the list although the packer places taller regions first.
    std::vector<Canvas> small, tall, wide;
    // Each block fills its canvas and has its own size and red, so a region that is misplaced or
    // swapped shows up in the pixel check.
    small.push_back(block(16, 16, 0, 0, 16, 16, 0.1));
    tall.push_back(block(20, 90, 0, 0, 20, 90, 0.5));
    wide.push_back(block(70, 30, 0, 0, 70, 30, 0.9));
    atlas.addAnimation("small", std::move(small));
    atlas.addAnimation("tall", std::move(tall));
    atlas.addAnimation("wide", std::move(wide));
    atlas.write(dir.path(), "packed");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir.path() / "packed.xml").c_str()));
    std::vector<std::string> names;
    for (const pugi::xml_node sub : doc.child("TextureAtlas").children("SubTexture"))
        names.push_back(sub.attribute("name").as_string());
    // The frame list follows the order of the addAnimation calls, not the packing order. The game
    // takes the first listed frame as its measure, so sorting the list by height would change that
    // measure.
    EXPECT_EQ(names, (std::vector<std::string>{"small0000", "tall0000", "wide0000"}));

    cairo_surface_t* sheet = cairo_image_surface_create_from_png((dir.path() / "packed.png").c_str());
    ASSERT_EQ(cairo_surface_status(sheet), CAIRO_STATUS_SUCCESS);
    const Canvas expected[3] = {block(16, 16, 0, 0, 16, 16, 0.1), block(20, 90, 0, 0, 20, 90, 0.5),
                                block(70, 30, 0, 0, 70, 30, 0.9)};
    for (std::size_t i = 0; i < 3; ++i) {
        const Atlas::Region& r = atlas.regions()[atlas.frames()[i].region];
        // Compares two opposite corners of each region, the first and the last pixel. Since the
        // blocks fill their regions, a wrong position or size is likely to hit a different colour.
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{r.width - 1, r.height - 1}})
            EXPECT_EQ(pixel(sheet, r.x + dx, r.y + dy), pixel(expected[i].surface(), dx, dy)) << names[i];
        for (std::size_t j = 0; j < i; ++j) { // no two regions overlap
            const Atlas::Region& o = atlas.regions()[atlas.frames()[j].region];
            // Two rectangles are apart if one ends at or before the start of the other on either
            // axis. Touching counts as apart: a region at x = 0 with width 20 and another at x =
            // 20 share no pixel.
            const bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height ||
                               o.y >= r.y + r.height;
            EXPECT_TRUE(apart) << names[i] << " overlaps " << names[j];
        }
    }
    cairo_surface_destroy(sheet);
}

TEST(ArtToolAtlas, ASheetOfOneOpaqueDrawingHasNoAlphaAndMoreDrawingsDo) {
    TempDir dir;
    Atlas one(false);
    // Passes a count and a function instead of finished canvases; the function draws the frame for
    // a given index.
    one.addAnimation("scene", {1, [](std::size_t) { return mixedAlpha(64, 40, Canvas::Alpha::Opaque, 1); }});
    one.write(dir.path(), "one");
    mixedAlpha(64, 40, Canvas::Alpha::Opaque, 1).writePng(dir.path() / "drawing.png");
    // With one opaque drawing there is no padding around it, so the sheet must be the same file,
    // byte for byte, as the drawing written alone.
    EXPECT_EQ(bytesOf(dir.path() / "one.png"), bytesOf(dir.path() / "drawing.png"));

    Atlas two(false);
    // The backdrop is 0.5 for the first drawing and 1 for the second, so the two differ and cannot
    // share one region.
    two.addAnimation("scene", {2, [](std::size_t i) {
                                   return mixedAlpha(64, 40, Canvas::Alpha::Opaque, 0.5 + 0.5 * i);
                               }});
    two.write(dir.path(), "two");
    cairo_surface_t* sheet = cairo_image_surface_create_from_png((dir.path() / "two.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_format(sheet), CAIRO_FORMAT_ARGB32); // the padding is clear
    cairo_surface_destroy(sheet);
}

TEST(ArtToolPng, WritesTheBytesCairoWritesForTheSamePixels) {
    TempDir dir;
    // The cases cover both kinds of canvas, partly clear pixels, and a canvas on which nothing was
    // drawn.
    const struct {
        const char* name;
        Canvas canvas;
    } cases[] = {
        {"translucent", mixedAlpha(97, 31, Canvas::Alpha::Transparent, 0)},
        {"opaque pixels on a canvas with alpha", mixedAlpha(64, 20, Canvas::Alpha::Transparent, 1)},
        {"opaque canvas", mixedAlpha(50, 50, Canvas::Alpha::Opaque, 0.3)},
        {"empty", Canvas(3, 2)},
    };
    for (const auto& c : cases) {
        c.canvas.writePng(dir.path() / "ours.png");
        // cairo's writer is the reference, so the surface is flushed before it is handed over.
        cairo_surface_flush(c.canvas.surface());
        ASSERT_EQ(cairo_surface_write_to_png(c.canvas.surface(), (dir.path() / "cairo.png").c_str()),
                  CAIRO_STATUS_SUCCESS);
        // Comparing inside EXPECT_TRUE keeps a failure short: it prints the case's name and not
        // two binary files.
        EXPECT_TRUE(bytesOf(dir.path() / "ours.png") == bytesOf(dir.path() / "cairo.png")) << c.name;
    }
}

TEST(ArtToolPng, FailsLoudlyOnABadFileOrMissingRows) {
    TempDir dir;
    // The constructor itself must throw, so a bad path is reported before any row is drawn.
    EXPECT_THROW(PngRowWriter(dir.path() / "no-such-folder" / "x.png", 4, 4, false), std::runtime_error);
    PngRowWriter halfWritten(dir.path() / "short.png", 4, 2, false);
    const std::uint32_t row[4] = {};
    // Only one of the two announced rows is written, so finish has to refuse and not leave a
    // cut-off picture that looks complete.
    halfWritten.writeRow(row);
    EXPECT_THROW(halfWritten.finish(), std::runtime_error);
}

TEST(ArtToolPackedImage, GivesBackTheRectangleItPackedAndComparesByPixels) {
    const Canvas canvas = mixedAlpha(80, 60, Canvas::Alpha::Transparent, 0.5);
    // The rectangle starts at column 10 and row 5, so pixel (0, 0) of the unpacked canvas is pixel
    // (10, 5) of the source. The unequal sides, 33 and 21, show up a swap of width and height.
    const PackedImage packed(canvas, 10, 5, 33, 21);
    const Canvas back = packed.toCanvas();
    ASSERT_EQ(back.width(), 33);
    ASSERT_EQ(back.height(), 21);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 33; ++x)
            ASSERT_EQ(back.row(y)[x], canvas.row(y + 5)[x + 10]) << x << "," << y;
    EXPECT_FALSE(packed.opaque());

    EXPECT_TRUE(packed == PackedImage(canvas, 10, 5, 33, 21));
    EXPECT_FALSE(packed == PackedImage(canvas, 11, 5, 33, 21));
    // Both shapes hold 693 pixels, so a comparison by count alone would not tell them apart.
    EXPECT_FALSE(packed == PackedImage(canvas, 10, 5, 21, 33)); // same pixel count, another shape

    // An opaque canvas's spare byte is not alpha: packed, its pixels are fully opaque.
    const Canvas solid = mixedAlpha(20, 10, Canvas::Alpha::Opaque, 0);
    const PackedImage packedSolid(solid, 0, 0, 20, 10);
    EXPECT_TRUE(packedSolid.opaque());
    // The top byte of a 32-bit pixel is its alpha, and ff is fully opaque.
    EXPECT_EQ(packedSolid.toCanvas().row(3)[7] >> 24, 0xffu);
}

TEST(ArtToolManifest, TypesFollowFolderAndExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"images/a.png", "IMAGE"},          {"images/a.xml", "TEXT"},
        {"data/introText.txt", "TEXT"},     {"data/x/x-hard.json", "TEXT"},
        {"sounds/scrollMenu.ogg", "SOUND"}, {"music/freakyMenu.ogg", "MUSIC"},
        {"songs/x/Inst.ogg", "MUSIC"},      {"fonts/vcr.ttf", "FONT"},
        {"fonts/pixel.otf", "FONT"},        {"shared/sounds/a.ogg", "SOUND"}};
    // For .ogg files the folder decides: sounds gives SOUND, while music and songs give MUSIC. The
    // other types follow the extension, and a leading shared/ does not hide the sounds folder
    // behind it.
    for (const auto& [path, type] : cases)
        EXPECT_EQ(Manifest::typeOf(path), type) << path;
}

TEST(ArtToolManifest, EachLibraryListsOnlyItsOwnFilesSorted) {
    TempDir dir;
    const fs::path assets = dir.path() / "assets";
    // The files are created out of order, b before a, and each has its own length, so a missing
    // sort or a mixed-up size is noticed.
    touch(assets / "images" / "b.png", 3);
    touch(assets / "images" / "a.png", 5);
    touch(assets / "data" / "introText.txt", 7);
    touch(assets / "shared" / "images" / "c.png", 11);
    touch(assets / "songs" / "x" / "Inst.ogg", 13);
    touch(assets / "replays" / "replay-x.orvelReplay", 17); // the player's, never listed
    touch(dir.path() / "engine" / "images" / "tile.png", 19);

    // The default library covers assets without the shared, songs and replays folders, and nothing
    // outside assets, so the engine tile is left out too.
    const Manifest standard = Manifest::scan(dir.path(), "default");
    std::vector<std::string> ids, paths;
    for (const auto& e : standard.entries())
        ids.push_back(e.id), paths.push_back(e.path);
    EXPECT_EQ(ids, (std::vector<std::string>{"assets/data/introText.txt", "assets/images/a.png",
                                             "assets/images/b.png"}));
    // The id keeps the whole path from the scanned folder, while the path is relative to the
    // library's own root: for shared, assets/shared/ is dropped as well.
    EXPECT_EQ(paths, (std::vector<std::string>{"data/introText.txt", "images/a.png", "images/b.png"}));
    EXPECT_EQ(standard.entries()[1].size, 5u);

    const Manifest shared = Manifest::scan(dir.path(), "shared");
    ASSERT_EQ(shared.entries().size(), 1u);
    EXPECT_EQ(shared.entries()[0].id, "assets/shared/images/c.png");
    EXPECT_EQ(shared.entries()[0].path, "images/c.png");

    const Manifest songs = Manifest::scan(dir.path(), "songs");
    ASSERT_EQ(songs.entries().size(), 1u);
    EXPECT_EQ(songs.entries()[0].path, "x/Inst.ogg");
    EXPECT_EQ(songs.entries()[0].type, "MUSIC");

    // A name other than the three libraries must be refused, not answered with an empty manifest.
    EXPECT_THROW(Manifest::scan(dir.path(), "week1"), std::invalid_argument);
}

TEST(ArtToolManifest, WritesTheLibraryRecordAsJson) {
    TempDir dir;
    touch(dir.path() / "assets" / "shared" / "images" / "sick.png", 4);
    // All three manifests are written although only shared has a file here, so a reader can open
    // each of them without first testing whether it exists.
    Manifest::writeAll(dir.path());
    for (const char* name : {"default", "shared", "songs"})
        EXPECT_TRUE(fs::exists(dir.path() / "manifest" / (std::string(name) + ".json")));

    std::ifstream in(dir.path() / "manifest" / "shared.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compares the raw text because parsing would hide a change in field order or line breaks, and
    // the file must keep the same bytes for the same input.
    EXPECT_EQ(text,
              "{\"name\":\"shared\",\"rootPath\":\"../assets/shared/\",\"version\":2,\"libraryArgs\":[],"
              "\"libraryType\":null,\"assets\":[\n"
              "{\"id\":\"assets/shared/images/sick.png\",\"path\":\"images/"
              "sick.png\",\"type\":\"IMAGE\",\"size\":4}\n"
              "]}\n");
    const nlohmann::json empty = nlohmann::json::parse(std::ifstream(dir.path() / "manifest" / "songs.json"));
    // A library without files must give an empty list and not null, so that a loop over the assets
    // still works.
    EXPECT_TRUE(empty["assets"].is_array());
    EXPECT_TRUE(empty["assets"].empty());
}

TEST(ArtToolPool, RunsEveryJobIncludingJobsSubmittedByJobs) {
    ThreadPool pool(4);
    // Atomic because four workers count at the same time.
    std::atomic<int> done{0};
    for (int i = 0; i < 100; ++i)
        pool.submit([&] {
            ++done;
            // Submitted from inside a running job, so wait must also cover work that was not
            // queued when it was called: 100 jobs and their 100 followers make 200. The captured
            // references stay valid because the test waits before its variables go.
            pool.submit([&] { ++done; });
        });
    pool.wait();
    EXPECT_EQ(done.load(), 200);
}

TEST(ArtToolPool, WaitRethrowsAFailedJobAndThePoolGoesOn) {
    ThreadPool pool(2);
    pool.submit([] { throw std::runtime_error("cannot write x.png"); });
    pool.submit([] {});
    // The exception is thrown on a worker thread and has to reach the caller here; otherwise a
    // picture that could not be written would pass unnoticed.
    EXPECT_THROW(pool.wait(), std::runtime_error);
    std::atomic<int> done{0};
    pool.submit([&] { ++done; });
    // The failure is reported once. The second wait must not throw it again, and the workers must
    // still take new jobs.
    EXPECT_NO_THROW(pool.wait());
    EXPECT_EQ(done.load(), 1);
}

#endif
