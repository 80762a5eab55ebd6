/*
 * Builds Alphabet texts over a small lettering atlas with known glyph sizes and checks where each
 * glyph lands. Instant text is complete once constructed, while typed text grows on a timer and
 * needs the harness clock to advance. The two ways of building follow different spacing and line
 * rules, so they are checked apart. The last case covers menu rows, which glide towards a place
 * given by targetY.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/Alphabet.h"
#include "engine/G.h"
#include "support/GfxFixtures.h"
#include "engine/game/State.h"
#include "support/TempFolder.h"
#include "support/Harness.h"

namespace {

// A lettering atlas with known glyph sizes: lower-case letters 20 + (letter index) wide and 40
// high, capitals 45 x 70 except a T of 130 (taller than a line), bold letters 50 x 60, one symbol
// and the digit 7.
class AlphabetFixture : public ::testing::Test {
protected:
    // The atlas is written before a test body builds any text, which is when the glyphs look up
    // their frames.
    void SetUp() override {
        std::string xml = "<TextureAtlas imagePath=\"alphabet.png\">\n";
        // Frames all sit at the page's corner because only their sizes matter here. The 160 x 160
        // page has room for the largest one, 45 x 130. The 0000 suffix is the frame number that
        // follows the animation's prefix.
        auto frame = [&](const std::string& name, int w, int h) {
            xml += "<SubTexture name=\"" + name + "0000\" x=\"0\" y=\"0\" width=\"" + std::to_string(w) +
                   "\" height=\"" + std::to_string(h) + "\"/>\n";
        };
        for (char c = 'a'; c <= 'z'; ++c) {
            const char upper = static_cast<char>(c - 'a' + 'A');
            frame(std::string(1, c) + " lowercase", lowerWidth(c), 40);
            frame(std::string(1, upper) + " capital", 45, upper == 'T' ? 130 : 70);
            frame(std::string(1, upper) + " bold", 50, 60);
        }
        frame("period", 10, 12);
        frame("7", 30, 50);
        xml += "</TextureAtlas>\n";
        folder.write("assets/images/alphabet.xml", xml);
        flx::test::writePng(folder / "assets/images/alphabet.png",
                            *flx::test::paintedGraphic(160, 160, [](int, int) { return 0xFFFFFFFFu; }));
    }

    // Gives each letter its own width, so a glyph in the wrong place or order shows up in the
    // sums: a is 20 wide, x 43 and z 45.
    static int lowerWidth(char c) { return 20 + (c - 'a'); }

    static std::vector<std::shared_ptr<AlphaCharacter>> glyphs(Alphabet& text) {
        std::vector<std::shared_ptr<AlphaCharacter>> out;
        text.forEach([&](const std::shared_ptr<AlphaCharacter>& g) { out.push_back(g); });
        return out;
    }

    static std::string frameName(const AlphaCharacter& glyph) { return glyph.frame() ? glyph.frame()->name : ""; }

    // Declared before the harness, so the folder is there when the harness starts and is destroyed
    // after it.
    flx::test::TempFolder folder{true};
    flx::test::Harness harness{[] { return std::make_shared<flx::State>(); }};
};

TEST_F(AlphabetFixture, InstantTextPlacesLettersOnlyWithFortyPixelGapsForSpacesAndDashes) {
    struct Case {
        std::string text;
        std::size_t glyphs;
        std::size_t afterGap;  // index of the glyph that follows the gap
        double firstX;
    };
    // In "3 options" the digit makes no glyph, and the space moves the first letter to 40. Its gap
    // index of 0 is never met by the loop, which starts at 1.
    for (const Case& c : {Case{"Hello world", 10, 5, 0}, Case{"ab-cd", 4, 2, 0}, Case{"3 options", 7, 0, 40}}) {
        SCOPED_TRACE(c.text);
        Alphabet text(0, 0, c.text);
        auto g = glyphs(text);
        ASSERT_EQ(g.size(), c.glyphs);
        EXPECT_DOUBLE_EQ(g[0]->x, c.firstX);
        for (std::size_t i = 1; i < g.size(); ++i) {
            const double gap = i == c.afterGap ? 40 : 0;
            EXPECT_DOUBLE_EQ(g[i]->x, g[i - 1]->x + g[i - 1]->width + gap) << "glyph " << i;
        }
    }
}

TEST_F(AlphabetFixture, GlyphsShowTheirCaseAndWeight) {
    Alphabet bold(0, 0, "xX", true);
    Alphabet plain(0, 0, "xX");
    auto b = glyphs(bold), p = glyphs(plain);
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(p.size(), 2u);
    // Bold lettering has one set of shapes, so both cases of a letter show the same frame.
    EXPECT_EQ(frameName(*b[0]), "X bold0000");
    EXPECT_EQ(frameName(*b[1]), "X bold0000");
    EXPECT_EQ(frameName(*p[0]), "x lowercase0000");
    EXPECT_EQ(frameName(*p[1]), "X capital0000");
    EXPECT_EQ(p[0]->animation.name(), "x");
    EXPECT_DOUBLE_EQ(p[0]->width, lowerWidth('x'));
}

TEST_F(AlphabetFixture, PlainLettersStandOnALine110BelowTheTopAndBoldOnesHangFromIt) {
    Alphabet plain(0, 300, "aT");
    auto p = glyphs(plain);
    // A glyph's top is the line minus its height: the a lands at 370, and the 130 high T at 280.
    EXPECT_DOUBLE_EQ(p[0]->y, 300 + 110 - 40);
    EXPECT_DOUBLE_EQ(p[1]->y, 300 + 110 - 130);  // taller than the line: above the text's top
    Alphabet bold(0, 300, "a", true);
    EXPECT_DOUBLE_EQ(glyphs(bold)[0]->y, 300);
}

TEST_F(AlphabetFixture, TextAwayFromTheLeftEdgeAddsItsXOnceMorePerPlacedGlyph) {
    Alphabet text(100, 0, "aaa");
    auto g = glyphs(text);
    const double w = lowerWidth('a');
    EXPECT_DOUBLE_EQ(g[0]->x, 100);
    // With letters 20 wide, the glyphs stand at 100, 220 and 340, where plain spacing would give
    // 100, 120 and 140.
    EXPECT_DOUBLE_EQ(g[1]->x, 100 + (100 + w));
    EXPECT_DOUBLE_EQ(g[2]->x, 100 + (200 + w + w));
}

TEST_F(AlphabetFixture, EmptyTextMakesNoGlyphsAndNoTimer) {
    for (bool typed : {false, true}) {
        Alphabet text(0, 80, "", false, typed);
        EXPECT_EQ(text.length(), 0u);
        EXPECT_FALSE(text.typingTimer());
    }
}

TEST_F(AlphabetFixture, TypedTextAddsOneGlyphPerTickAndPicksEachNextInterval) {
    auto text = std::make_shared<Alphabet>(0, 0, "a\nb#.", false, true);
    const auto timer = text->typingTimer();
    ASSERT_TRUE(timer);
    // The timer has one loop per character, the line feed included, although that one adds no
    // glyph.
    EXPECT_EQ(timer->loops, 5);
    EXPECT_DOUBLE_EQ(timer->time, 0.05);

    harness.advanceSeconds(0.04);
    EXPECT_EQ(text->length(), 0u);
    // This makes 0.06 seconds in all, past the first tick at 0.05. The next interval is at least
    // 0.04, so the second glyph cannot come before 0.09.
    harness.advanceSeconds(0.02);
    ASSERT_EQ(text->length(), 1u);
    EXPECT_GE(timer->time, 0.04);
    EXPECT_LE(timer->time, 0.09);

    // Four ticks of at most 0.09 seconds remain, so one second is enough to finish the text.
    harness.advanceSeconds(1);
    EXPECT_FALSE(timer->running());
    auto g = glyphs(*text);
    ASSERT_EQ(g.size(), 4u);  // a, b, # and the period; the line feed is no glyph
    EXPECT_DOUBLE_EQ(g[0]->x, 90);
    EXPECT_DOUBLE_EQ(g[0]->y, 110 - 40);
    // The line feed starts again at the left without the last glyph's width.
    EXPECT_DOUBLE_EQ(g[1]->x, 90);
    EXPECT_EQ(g[1]->row, 1);
    EXPECT_DOUBLE_EQ(g[1]->y, 110 - 40 + 60);
    // A symbol without frames of its own is still a glyph, 3 px after the last one.
    EXPECT_DOUBLE_EQ(g[2]->x, 90 + lowerWidth('b') + 3);
    // The symbol has no animation of its own, so none is playing.
    EXPECT_EQ(g[2]->animation.name(), "");
    EXPECT_DOUBLE_EQ(g[3]->y, 55 * 2 + 50);  // second line, period lowered
}

TEST_F(AlphabetFixture, TypedBoldTextHangsFromLineRowsAndSpacesAddTwenty) {
    auto text = std::make_shared<Alphabet>(0, 0, "a b\nc", true, true);
    harness.advanceSeconds(1);
    auto g = glyphs(*text);
    ASSERT_EQ(g.size(), 3u);
    // Bold typed text starts at x 0, where plain typed text starts at 90. Its rows stand 55 apart
    // beginning at 55, and after a space the next letter is at 50 + 3 + 20 = 73.
    EXPECT_DOUBLE_EQ(g[0]->x, 0);
    EXPECT_DOUBLE_EQ(g[0]->y, 55);
    EXPECT_DOUBLE_EQ(g[1]->x, 50 + 3 + 20);
    EXPECT_DOUBLE_EQ(g[2]->x, 0);
    EXPECT_DOUBLE_EQ(g[2]->y, 110);
}

TEST_F(AlphabetFixture, TypingStopsWhenTheTextIsDestroyed) {
    auto text = std::make_shared<Alphabet>(0, 0, "abc", false, true);
    harness.advanceSeconds(0.06);
    ASSERT_EQ(text->length(), 1u);
    // Two characters are still due here. If the timer outlived the text, its ticks would go on
    // adding glyphs to it.
    text->destroy();
    harness.advanceSeconds(1);
    EXPECT_EQ(text->length(), 0u);
}

TEST_F(AlphabetFixture, MenuRowEasesThirtyPercentPerFrameTowardsItsPlace) {
    Alphabet row(0, 0, "ab", true);
    row.isMenuItem = true;
    row.targetY = 2;
    // Row 2 gives 312 + 345.6 = 657.6. The x target also depends on the row: 130 here and 90 for
    // row 0.
    const double targetY = 2 * 1.3 * 120 + flx::G::height * 0.48;
    ASSERT_DOUBLE_EQ(targetY, 657.6);
    row.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(row.y, 657.6 * 0.3);
    EXPECT_DOUBLE_EQ(row.x, 130 * 0.3);
    EXPECT_DOUBLE_EQ(glyphs(row)[0]->y, row.y);  // the glyphs move with the row
    // Each step covers 30 percent of what is left: y goes from 0 to 197.28 and then to 335.376,
    // although this frame is much longer.
    row.update(0.5);  // the step does not depend on the frame time
    EXPECT_DOUBLE_EQ(row.y, 657.6 * 0.3 + (657.6 - 657.6 * 0.3) * 0.3);
    // The remaining distance shrinks to 0.7 of itself per update, so after 200 of them it is far
    // below the tolerance.
    for (int i = 0; i < 200; ++i) row.update(1.0 / 120);
    EXPECT_NEAR(row.y, 657.6, 1e-9);
    EXPECT_NEAR(row.x, 130, 1e-9);

    row.targetY = 0;
    for (int i = 0; i < 200; ++i) row.update(1.0 / 120);
    EXPECT_NEAR(row.y, 345.6, 1e-9);
    EXPECT_NEAR(row.x, 90, 1e-9);
}

} // namespace
