/*
 * Checks how a text's size, wrapping and pixels follow from its string, font and format. Expected
 * widths are measured with SDL_ttf on the face the registry hands out, so they hold for whichever
 * default face is in use. Layout is current right after a setter, while pixels wait for `draw` or,
 * on a headless renderer, for a screenshot. The font registry is static state, so the tests that
 * bring their own font file reset it at the end.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>

#include "support/TempFolder.h"
#include "support/GfxFixtures.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FontRegistry.h"
#include "engine/G.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Text.h"
#include "engine/core/Trace.h"
#include "engine/system/Assets.h"

namespace flx {
namespace {

// Measures the bare string without the gutters a `Text` adds, hence the + 4 in the expectations.
// An empty font name selects the default face.
int textWidth(const std::string& font, int size, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(FontRegistry::open(font, size), text.c_str(), &w, &h);
    return w;
}

TEST(Text, AutoWidthFitsTheTextPlusGutters) {
    Text t(10, 20, 0, "Score: 1200", 16);
    EXPECT_EQ(t.width, textWidth("", 16, "Score: 1200") + 4);
    EXPECT_EQ(t.lineCount(), 1);
    const double oneLine = t.height;
    t.setText("Score: 1200 and a much longer tail");
    EXPECT_EQ(t.width, textWidth("", 16, "Score: 1200 and a much longer tail") + 4) << "no wrapping at width 0";
    t.setText("a\nb");
    EXPECT_EQ(t.lineCount(), 2);
    EXPECT_GT(t.height, oneLine);
    const double twoLines = t.height;
    t.setText("");
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.height, twoLines) << "empty text keeps the previous height";
}

TEST(Text, FixedFieldWrapsWordsInsideIt) {
    Text t(0, 0, 120, "one two three four five six seven eight", 16);
    EXPECT_EQ(t.width, 120);
    EXPECT_GT(t.lineCount(), 2);
    // Width 0 switches back to automatic width, and with no edge to wrap at the eight words fit on
    // one line.
    t.setFieldWidth(0);
    EXPECT_EQ(t.lineCount(), 1);
}

TEST(Text, FamilyAndPathNameOneFaceAndUnknownFamiliesFallBackOnce) {
    test::TempFolder folder(true);
    std::filesystem::create_directories(folder / "assets/fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", folder / "assets/fonts/vcr.ttf");
    FontRegistry::registerFont("VCR OSD Mono", "assets/fonts/vcr.ttf");
    // Compares pointers: the family name and its file path must lead to the same opened face at a
    // given size.
    EXPECT_EQ(FontRegistry::open("VCR OSD Mono", 20), FontRegistry::open("assets/fonts/vcr.ttf", 20));
    EXPECT_NE(FontRegistry::open("VCR OSD Mono", 20), FontRegistry::open("", 20));

    std::vector<std::string> lines;
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    // Two sizes of one unknown family leave a single trace, so the report is made per family and
    // not per size.
    Text a, b;
    a.setFormat("Arial", 20);
    b.setFormat("Arial", 24);
    setTraceSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Arial"), std::string::npos);
    EXPECT_EQ(a.width, textWidth("", 20, "") + 4);
    FontRegistry::reset();
}

// A face is read from its file once; glyphs it draws later come from memory, so a file that goes bad
// on disk (or a slow disk) never reaches a frame.
TEST(Text, AFaceDrawsNewGlyphsAfterItsFileWentBad) {
    test::TempFolder folder(true);
    std::filesystem::create_directories(folder / "assets/fonts");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", folder / "assets/fonts/vcr.ttf");
    Text t(0, 0, 0, "A", 24);
    Text bigger(0, 0, 0, "A", 40);
    // Taken after both texts exist, so reads caused by building them stay out of the count.
    const std::uint64_t start = Assets::readCount();
    t.setFormat("assets/fonts/vcr.ttf", 24, 0xFFFFFFFF);
    t.draw();
    bigger.setFormat("assets/fonts/vcr.ttf", 40, 0xFFFFFFFF);
    EXPECT_EQ(Assets::readCount(), start + 1) << "one read for both sizes";
    folder.write("assets/fonts/vcr.ttf", std::string(64 * 1024, '\0'));

    // None of these letters was drawn before, so their glyphs have to be made now, with the file
    // already overwritten.
    t.setText("qwzjkQWZJK");
    t.draw();
    int lit = 0;
    for (int y = 0; y < t.graphic()->height(); ++y)
        for (int x = 0; x < t.graphic()->width(); ++x) lit += t.graphic()->pixel(x, y) == 0xFFFFFFFF;
    EXPECT_GT(lit, 200);
    EXPECT_EQ(Assets::readCount(), start + 1);
    FontRegistry::reset();
}

TEST(Text, DrawsInItsColourWithAnOutline) {
    Text t(0, 0, 0, "HI", 32);
    t.setFormat("", 32, 0xFFFF0000, TextAlign::LEFT, TextBorderStyle::OUTLINE, 0xFF0000FF);
    t.draw();  // renders the pixels even without a camera
    int red = 0, blue = 0;
    for (int y = 0; y < t.graphic()->height(); ++y) {
        for (int x = 0; x < t.graphic()->width(); ++x) {
            const uint32_t p = t.graphic()->pixel(x, y);
            // Exact matches only: a pixel blended at a glyph's edge counts for neither colour.
            red += p == 0xFFFF0000;
            blue += p == 0xFF0000FF;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    EXPECT_EQ(t.color(), 0xFFFF0000u);
}

// Headless frames paint glyphs only when a screenshot needs them, and then with the latest text.
TEST(Text, HeadlessScreenshotPaintsTheTextOnDemand) {
    auto renderer = Renderer::createHeadless(200, 60);
    G::renderer = renderer.get();
    G::cameras.reset(std::make_shared<Camera>(0, 0, 200, 60));
    auto t = std::make_shared<Text>(0, 0, 0, "", 40);
    t->setColor(0xFF00FF00);
    auto countGreen = [&] {
        SDL_Surface* shot = renderer->renderToSurface();
        int green = 0;
        for (int y = 0; y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) green += test::pixelAt(shot, x, y) == 0xFF00FF00;
        SDL_FreeSurface(shot);
        return green;
    };
    // No screenshot is taken between the two labels, so the one that follows must show "IIII" and
    // not the earlier "I".
    for (const char* label : {"I", "IIII"}) {
        t->setText(label);
        G::cameras.beginDraw();
        t->draw();
        G::cameras.endDraw();
    }
    const int four = countGreen();
    t->setText("I");  // a narrower picture again
    G::cameras.beginDraw();
    t->draw();
    G::cameras.endDraw();
    const int one = countGreen();
    G::renderer = nullptr;
    EXPECT_GT(one, 20);
    // Remains of the wide picture in the second shot would bring `one` close to `four` and fail
    // this, as would a first shot that still showed a single "I".
    EXPECT_GT(four, 3 * one);
}

} // namespace
} // namespace flx
