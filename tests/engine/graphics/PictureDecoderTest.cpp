#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/PictureDecoder.h"
#include "engine/system/Assets.h"
#include "support/GfxFixtures.h"
#include "support/TempFolder.h"

namespace {

using namespace flx;

class DecodeAhead : public ::testing::Test {
protected:
    void SetUp() override {
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
        Graphic::clearCache();
        Graphic::clearCache();
    }
    void TearDown() override {
        PictureDecoder::waitIdle();
        Graphic::clearCache();
        Graphic::clearCache();
        setTraceSink({});
    }

    // A picture with a different colour in every pixel and some translucency, written as a file of
    // the run folder (the scratch folder, entered).
    std::string writePicture(const std::string& name, int w = 61, int h = 37) {
        const auto graphic = test::paintedGraphic(w, h, [](int x, int y) {
            return static_cast<uint32_t>(((x * 7 + y) & 0xFF) << 24 | (x * 4) << 16 | (y * 6) << 8 | ((x ^ y) & 0xFF));
        });
        test::writePng(folder / name, *graphic);
        return name;
    }

    long tracesContaining(const std::string& text) const {
        return std::count_if(traces.begin(), traces.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    test::TempFolder folder{true};
    std::vector<std::string> traces;
};

TEST_F(DecodeAhead, GivesTheSamePixelsAsADirectLoadWhetherFinishedOrNot) {
    const std::string id = writePicture("picture.png");
    const auto direct = Graphic::fromAsset(id);
    ASSERT_TRUE(direct);
    // Taken both after the worker finished and straight after the request (waited for or decoded
    // by the taker).
    for (const bool waitFirst : {true, false}) {
        Graphic::clearCache();
        Graphic::decodeAhead(id);
        if (waitFirst) PictureDecoder::waitIdle();
        const auto ahead = Graphic::fromAsset(id);
        ASSERT_TRUE(ahead) << waitFirst;
        ASSERT_EQ(ahead->width(), direct->width());
        ASSERT_EQ(ahead->height(), direct->height());
        for (int y = 0; y < direct->height(); ++y)
            for (int x = 0; x < direct->width(); ++x)
                ASSERT_EQ(ahead->pixel(x, y), direct->pixel(x, y)) << x << "," << y << " " << waitFirst;
        EXPECT_EQ(PictureDecoder::pendingCount(), 0u) << "taken, not held twice";
    }
    EXPECT_TRUE(traces.empty());
}

// Pictures stored with or without alpha, in either channel order, read back as the same ARGB pixels
// (four-byte ones are reordered where they lie, the others converted).
TEST_F(DecodeAhead, EveryStoredPixelLayoutReadsBackAsTheSameArgb) {
    const auto painted = test::paintedGraphic(23, 11, [](int x, int y) {
        return static_cast<uint32_t>(((x * 11 + y) & 0xFF) << 24 | (x * 9) << 16 | (y * 20) << 8 | ((x ^ y) * 5));
    });
    const struct {
        Uint32 layout;
        bool alpha;
    } layouts[] = {{SDL_PIXELFORMAT_ARGB8888, true}, {SDL_PIXELFORMAT_ABGR8888, true},
                   {SDL_PIXELFORMAT_RGB24, false}, {SDL_PIXELFORMAT_BGR24, false}};
    for (const auto& stored : layouts) {
        const std::string name = std::string("layout-") + SDL_GetPixelFormatName(stored.layout) + ".png";
        SDL_Surface* file = SDL_ConvertSurfaceFormat(painted->surface(), stored.layout, 0);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(IMG_SavePNG(file, (folder / name).string().c_str()), 0);
        SDL_FreeSurface(file);
        const auto read = Graphic::fromAsset(name);
        ASSERT_TRUE(read) << name;
        ASSERT_EQ(read->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 23; ++x) {
                const uint32_t expected = stored.alpha ? painted->pixel(x, y) : (painted->pixel(x, y) | 0xFF000000);
                ASSERT_EQ(read->pixel(x, y), expected) << name << " at " << x << "," << y;
            }
    }
}

// Grey pictures of every depth, with and without a transparent grey: each pixel reads back as its
// grey widened to eight bits (the high byte of sixteen), and only pixels of exactly the transparent
// grey (all sixteen bits of it) are transparent.
TEST_F(DecodeAhead, GreyPicturesWithOrWithoutATransparentGreyReadBackAsTheirGreys) {
    constexpr int w = 9, h = 4;
    for (const int depth : {1, 2, 4, 8, 16}) {
        const uint32_t top = (1u << depth) - 1;
        const auto greyAt = [&](int x, int y) -> uint32_t {
            const uint32_t i = static_cast<uint32_t>(x + w * y);
            if (depth == 16 && i == 4) return 0x5A5A ^ 1;  // one bit away from the transparent grey
            return depth == 16 ? (0x5A5A + i * 0x0707) & 0xFFFF : (i * 5) & top;
        };
        for (const std::optional<uint32_t> transparent : {std::optional<uint32_t>{}, std::optional{greyAt(0, 0)}}) {
            const std::string name = "grey" + std::to_string(depth) + (transparent ? "-trns" : "") + ".png";
            test::writeGreyPng(folder / name, w, h, depth, greyAt, transparent);
            const auto read = Graphic::fromAsset(name);
            ASSERT_TRUE(read) << name;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t grey = greyAt(x, y);
                    const uint32_t wide = depth == 16 ? grey >> 8 : grey * 255 / top;
                    const uint32_t pixel = read->pixel(x, y);
                    if (transparent && grey == *transparent)
                        ASSERT_EQ(pixel >> 24, 0u) << name << " at " << x << "," << y;
                    else
                        ASSERT_EQ(pixel, 0xFF000000u | wide * 0x010101u) << name << " at " << x << "," << y;
                }
        }
    }
    EXPECT_TRUE(traces.empty());
}

// Paletted and three-byte surfaces with a colour key, as the image library gives other pictures
// with one transparent colour: the keyed pixels become transparent, the others keep their colour.
TEST(PictureConversion, AColourKeyBecomesTransparency) {
    const Uint32 formats[] = {SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_RGB24};
    for (const Uint32 format : formats) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 0, format);
        ASSERT_NE(surface, nullptr);
        const SDL_Color colours[] = {{10, 20, 30, 255}, {40, 50, 60, 255}, {70, 80, 90, 255}};
        if (surface->format->palette) SDL_SetPaletteColors(surface->format->palette, colours, 0, 3);
        for (int x = 0; x < 3; ++x) {
            const SDL_Rect pixel{x, 0, 1, 1};
            SDL_FillRect(surface, &pixel, SDL_MapRGB(surface->format, colours[x].r, colours[x].g, colours[x].b));
        }
        SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 40, 50, 60));
        SDL_Surface* argb = PictureDecoder::toArgb(surface);
        ASSERT_NE(argb, nullptr);
        EXPECT_EQ(test::pixelAt(argb, 0, 0), 0xFF0A141Eu) << SDL_GetPixelFormatName(format);
        EXPECT_EQ(test::pixelAt(argb, 1, 0) >> 24, 0u) << SDL_GetPixelFormatName(format);
        EXPECT_EQ(test::pixelAt(argb, 2, 0), 0xFF46505Au) << SDL_GetPixelFormatName(format);
        SDL_FreeSurface(argb);
    }
}

TEST_F(DecodeAhead, AnUntakenPictureSurvivesOneSwitchAndIsDroppedAtTheNext) {
    const std::string id = writePicture("next-screen.png", 800, 600);
    Graphic::decodeAhead(id);
    Graphic::decodeAhead(id);  // asked twice: one decode
    EXPECT_EQ(PictureDecoder::pendingCount(), 1u);
    // Switches while the decode may still run: neither crashes, and the second lets it go.
    Graphic::clearCache();
    EXPECT_EQ(PictureDecoder::pendingCount(), 1u) << "the next screen may still take it";
    Graphic::clearCache();
    EXPECT_EQ(PictureDecoder::pendingCount(), 0u);
    PictureDecoder::waitIdle();
    // Many requests dropped in flight leave the workers idle and nothing held.
    for (int i = 0; i < 20; ++i) Graphic::decodeAhead(writePicture(std::to_string(i) + ".png", 300, 300));
    Graphic::clearCache();
    Graphic::clearCache();
    PictureDecoder::waitIdle();
    EXPECT_EQ(PictureDecoder::pendingCount(), 0u);
    // The picture still loads the ordinary way afterwards.
    EXPECT_TRUE(Graphic::fromAsset(id));
}

// Decodes handed over as they finish, with a budget no picture fits in: one decode at a time.
class HandOver : public DecodeAhead {
protected:
    void SetUp() override {
        DecodeAhead::SetUp();
        PictureDecoder::handOver([this] { ++announced; }, 1);
    }
    void TearDown() override {
        PictureDecoder::handOver({}, 0);
        DecodeAhead::TearDown();
    }

    // The id of the decode handed over once the workers are idle; empty when there is none.
    std::string nextFinished() {
        PictureDecoder::waitIdle();
        auto finished = PictureDecoder::takeFinished();
        if (!finished) return "";
        SDL_FreeSurface(finished->result.surface);
        return finished->id;
    }

    std::atomic<int> announced{0};
};

TEST_F(HandOver, DecodesStartLargestFirstEachOnceThePixelsBeforeItAreTaken) {
    const std::string first = writePicture("first.png", 10, 10);
    Graphic::decodeAhead(first);
    PictureDecoder::waitIdle();
    for (const auto& [name, side] : {std::pair{"small.png", 20}, {"large.png", 60}, {"medium.png", 40}})
        Graphic::decodeAhead(writePicture(name, side, side));
    // Their headers are read at the request, their pixels only once the first is taken.
    const auto reads = Assets::readCount();
    PictureDecoder::waitIdle();
    EXPECT_EQ(Assets::readCount(), reads) << "the others wait while the first is not taken";
    std::vector<std::string> order;
    for (std::string id = nextFinished(); !id.empty(); id = nextFinished()) order.push_back(id);
    EXPECT_EQ(order, (std::vector<std::string>{"first.png", "large.png", "medium.png", "small.png"}));
    EXPECT_EQ(PictureDecoder::pendingCount(), 0u);
}

TEST_F(HandOver, AFinishedDecodeIsAnnouncedOnceUntilNoneIsLeftToTake) {
    Graphic::decodeAhead(writePicture("a.png"));
    PictureDecoder::waitIdle();
    EXPECT_EQ(announced, 1);
    Graphic::decodeAhead(writePicture("b.png"));
    EXPECT_EQ(nextFinished(), "a.png");
    EXPECT_EQ(nextFinished(), "b.png");
    EXPECT_EQ(announced, 1) << "b finished while a's announcement stood";
    EXPECT_EQ(nextFinished(), "");
    Graphic::decodeAhead(writePicture("c.png"));
    PictureDecoder::waitIdle();
    EXPECT_EQ(announced, 2);
    // A screen may still take a decode before it is handed over.
    EXPECT_TRUE(Graphic::fromAsset("c.png"));
    EXPECT_EQ(nextFinished(), "");
}

TEST_F(HandOver, DroppedAndTakenDecodesLeaveTheBudgetToTheNext) {
    // Dropped at switches while queued, decoding or finished; taken by a screen while decoding.
    for (int i = 0; i < 3; ++i) Graphic::decodeAhead(writePicture("dropped" + std::to_string(i) + ".png", 200, 200));
    Graphic::clearCache();
    Graphic::clearCache();
    const std::string taken = writePicture("taken.png", 300, 300);
    Graphic::decodeAhead(taken);
    EXPECT_TRUE(Graphic::fromAsset(taken));
    const std::string last = writePicture("last.png");
    Graphic::decodeAhead(last);
    EXPECT_EQ(nextFinished(), last);
    EXPECT_EQ(PictureDecoder::pendingCount(), 0u);
}

TEST_F(DecodeAhead, AMissingOrCorruptPictureTracesOnceWhenWantedAndGivesNothing) {
    folder.write("corrupt.png", "\x89PNG\r\n\x1a\n not really a picture");
    struct Case {
        const char* id;
        const char* trace;
    } cases[] = {{"missing.png", "missing image: missing.png"}, {"corrupt.png", "unreadable image: corrupt.png"}};
    for (const auto& c : cases) {
        traces.clear();
        Graphic::decodeAhead(c.id);
        PictureDecoder::waitIdle();
        EXPECT_TRUE(traces.empty()) << c.id << ": nothing traced before the picture is wanted";
        EXPECT_FALSE(Graphic::fromAsset(c.id)) << c.id;
        EXPECT_EQ(traces.size(), 1u) << c.id;
        EXPECT_EQ(tracesContaining(c.trace), 1) << c.id;
        EXPECT_EQ(PictureDecoder::pendingCount(), 0u) << c.id;
    }
}

TEST_F(DecodeAhead, APictureReadWhenDrawnHasItsSizeAtOnceAndItsPixelsOnlyWhenAsked) {
    const std::string id = writePicture("later.png", 45, 19);
    const auto later = Graphic::fromAssetWhenDrawn(id);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->width(), 45);
    EXPECT_EQ(later->height(), 19);
    EXPECT_FALSE(later->holdsPixels());
    EXPECT_EQ(Graphic::fromAsset(id), later) << "the cache hands it to whoever loads the picture";

    Graphic::clearCache();
    const auto direct = Graphic::fromAsset(id);
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 45; ++x) ASSERT_EQ(later->pixel(x, y), direct->pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(traces.empty());
}

TEST_F(DecodeAhead, APictureWhoseHeaderSaysNothingIsLoadedAsUsual) {
    folder.write("corrupt.png", "\x89PNG\r\n\x1a\n not really a picture");
    folder.write("short.png", "\x89PNG");
    EXPECT_FALSE(Graphic::fromAssetWhenDrawn("missing.png"));
    EXPECT_FALSE(Graphic::fromAssetWhenDrawn("corrupt.png"));
    EXPECT_FALSE(Graphic::fromAssetWhenDrawn("short.png"));
    EXPECT_EQ(tracesContaining("missing image: missing.png"), 1);
    EXPECT_EQ(tracesContaining("unreadable image: corrupt.png"), 1);
    EXPECT_EQ(tracesContaining("unreadable image: short.png"), 1);
}

} // namespace
