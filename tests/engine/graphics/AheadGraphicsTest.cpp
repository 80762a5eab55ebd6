/*
 * Follows a picture that is decoded before it is needed. Graphic::decodeAhead gives it to
 * PictureDecoder, main-thread steps turn the finished decode into a texture held by AheadGraphics,
 * and Graphic::fromAsset hands that to the screen asking for it. Graphic::clearCache plays the
 * part of a screen switch, and the number of switches since the last request decides what is kept.
 * No texture appears until MainThread::runPending is called, and none at all without a live
 * renderer, in which case the decode stays with PictureDecoder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Trace.h"
#include "engine/graphics/AheadGraphics.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/PictureDecoder.h"
#include "engine/graphics/Renderer.h"
#include "support/GfxFixtures.h"
#include "support/TempFolder.h"

namespace {

using namespace flx;

// Gives neighbouring pixels different colours, so a shifted or swapped picture is noticed: (3, 2)
// becomes 0xFF0C0C01. At the default 61 by 37 the largest red is 240 and the largest green 216.
// Rows past 42 would push green over 255 and into red.
uint32_t paintedAt(int x, int y) { return static_cast<uint32_t>(0xFF000000u | (x * 4) << 16 | (y * 6) << 8 | ((x ^ y) & 0xFF)); }

// Pictures decoded ahead while an off-screen renderer, which makes textures as a window's does, lives.
class MadeAhead : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
        // One clear is not enough, since a graphic made ahead survives the first switch and goes
        // with the second.
        Graphic::clearCache();
        Graphic::clearCache();
        renderer = Renderer::createOffscreen(64, 64);
        ASSERT_TRUE(renderer);
        ASSERT_TRUE(AheadGraphics::active());
    }
    void TearDown() override {
        // The order matters: decodes are finished first so that none arrives later, then the
        // renderer and the cached graphics go, and runPending() uses up the main-thread work still
        // queued before the next test.
        PictureDecoder::waitIdle();
        renderer.reset();
        Graphic::clearCache();
        Graphic::clearCache();
        MainThread::runPending();
        setTraceSink({});
    }

    std::string writePicture(const std::string& name, int w = 61, int h = 37) {
        test::writePng(folder / name, *test::paintedGraphic(w, h, paintedAt));
        return name;
    }
    // A picture of one colour: quick to write at any size, decoded to its full size all the same.
    std::string writePlainPicture(const std::string& name, int side) {
        test::writePng(folder / name, *Graphic::blank(side, side));
        return name;
    }

    // Main-thread steps, as frames run them, until `done` holds (false when it never does).
    static bool stepUntil(const std::function<bool()>& done) {
        // Waits at most 10 ms per step for work to arrive, so a condition that never holds gives
        // up after about five seconds of waiting.
        for (int step = 0; step < 500 && !done(); ++step) {
            MainThread::waitPending(std::chrono::milliseconds(10));
            MainThread::runPending();
        }
        return done();
    }

    // A failed ASSERT leaves only this function, so one wrong pixel is reported and the calling
    // test carries on.
    static void expectPainted(const Graphic& graphic, const std::string& what) {
        for (int y = 0; y < graphic.height(); ++y)
            for (int x = 0; x < graphic.width(); ++x)
                ASSERT_EQ(graphic.pixel(x, y), paintedAt(x, y)) << what << " at " << x << "," << y;
    }

    test::TempFolder folder{true};
    std::unique_ptr<Renderer> renderer;
    std::vector<std::string> traces;
};

TEST_F(MadeAhead, ADecodedPictureBecomesItsTextureAndGoesToTheNextScreen) {
    const std::string id = writePicture("next.png");
    Graphic::decodeAhead(id);
    ASSERT_TRUE(stepUntil([] { return AheadGraphics::count() == 1; }));
    EXPECT_EQ(PictureDecoder::pendingCount(), 0u) << "taken from the decoder";
    // The switch comes between decoding and use, as in a game, and the waiting texture has to
    // survive it.
    Graphic::clearCache();
    const auto graphic = Graphic::fromAsset(id);
    ASSERT_TRUE(graphic);
    EXPECT_EQ(AheadGraphics::count(), 0u) << "handed to the screen";
    EXPECT_FALSE(graphic->holdsPixels()) << "the decoded copy went once the texture was made";
    EXPECT_EQ(graphic->width(), 61);
    EXPECT_EQ(graphic->height(), 37);
    // No decoded pixels are held at this point, so a match shows that the picture came through its
    // texture unharmed.
    expectPainted(*graphic, id);
    EXPECT_TRUE(traces.empty());
}

TEST_F(MadeAhead, AGraphicNotTakenByTheSecondSwitchIsDroppedUnlessAskedForAgain) {
    const std::string id = writePicture("later.png");
    Graphic::decodeAhead(id);
    ASSERT_TRUE(stepUntil([] { return AheadGraphics::count() == 1; }));
    Graphic::clearCache();
    // The next screen asks for it for the one after: it is kept on, not decoded again.
    Graphic::decodeAhead(id);
    EXPECT_EQ(PictureDecoder::pendingCount(), 0u);
    // Counted from the second request this is the first switch, so the graphic stays; the next one
    // is the second and drops it. Without the repeated request it would already be gone here.
    Graphic::clearCache();
    EXPECT_EQ(AheadGraphics::count(), 1u);
    Graphic::clearCache();
    EXPECT_EQ(AheadGraphics::count(), 0u);
}

TEST_F(MadeAhead, APictureTheScreenShowsIsKeptAsItIsUnlessItsPixelsChanged) {
    for (const bool changed : {false, true}) {
        const std::string id = writePicture(changed ? "changed.png" : "shown.png");
        const auto shown = Graphic::fromAsset(id);
        ASSERT_TRUE(shown);
        if (changed) shown->setPixel(0, 0, 0xFF123456);
        Graphic::decodeAhead(id);
        // An unchanged graphic can serve the next screen as it is, so nothing is queued. A
        // painted-over one no longer matches its file and has to be decoded afresh.
        EXPECT_EQ(PictureDecoder::pendingCount(), changed ? 1u : 0u) << id;
        Graphic::clearCache();
        const auto next = Graphic::fromAsset(id);
        ASSERT_TRUE(next) << id;
        // Compares identity, not content. Holding on to the old graphic also means that a new one
        // cannot reuse its address and look the same.
        EXPECT_EQ(next == shown, !changed) << id;
        expectPainted(*next, id);
        Graphic::clearCache();
    }
}

TEST_F(MadeAhead, SmallPicturesBecomeTexturesTogetherAndLargeOnesOverSeveralSteps) {
    struct Case {
        const char* prefix;
        int side;
        bool oneStep;
    } cases[] = {{"small", 100, true}, {"large", 1024, false}};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) Graphic::decodeAhead(writePlainPicture(c.prefix + std::to_string(i) + ".png", c.side));
        // All decoding is finished before the single runPending() below, so the count after it
        // depends on texture work alone. One large picture has about 26 times the pixels of the
        // four small ones together.
        PictureDecoder::waitIdle();
        ASSERT_TRUE(MainThread::waitPending(std::chrono::seconds(5))) << c.prefix;
        MainThread::runPending();
        if (c.oneStep)
            EXPECT_EQ(AheadGraphics::count(), 4u) << c.prefix;
        else
            EXPECT_LT(AheadGraphics::count(), 4u) << c.prefix;
        // Even a large picture must make progress in a step, or the queue would never empty.
        EXPECT_GE(AheadGraphics::count(), 1u) << c.prefix;
        EXPECT_TRUE(stepUntil([] { return AheadGraphics::count() == 4; })) << c.prefix;
        Graphic::clearCache();
        Graphic::clearCache();
    }
}

TEST_F(MadeAhead, WithoutARendererThatMakesTexturesDecodesWaitToBeTaken) {
    const std::string kept = writePicture("kept.png");
    Graphic::decodeAhead(kept);
    ASSERT_TRUE(stepUntil([] { return AheadGraphics::count() == 1; }));
    renderer.reset();
    EXPECT_FALSE(AheadGraphics::active());
    EXPECT_EQ(AheadGraphics::count(), 0u) << "dropped with the textures";
    const std::string waiting = writePicture("waiting.png");
    Graphic::decodeAhead(waiting);
    PictureDecoder::waitIdle();
    // Running the main-thread work must leave the decode where it is, as there is no renderer to
    // make a texture with.
    MainThread::runPending();
    EXPECT_EQ(PictureDecoder::pendingCount(), 1u);
    const auto graphic = Graphic::fromAsset(waiting);
    ASSERT_TRUE(graphic);
    // No texture was made, so the graphic has to keep the decoded pixels itself.
    EXPECT_TRUE(graphic->holdsPixels());
    EXPECT_EQ(PictureDecoder::pendingCount(), 0u);
}

} // namespace
