/*
 * Steps a typing text through time by hand and checks after the steps which characters are
 * visible, how many sounds played and how often completion was reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/TypeText.h"

namespace flx {
namespace {

TEST(TypeText, TypesOneCharacterPerDelayWithASoundEach) {
    TypeText text(0, 0, 200, "", 16);
    int sounds = 0;
    int completions = 0;
    text.sounds = {[&] { ++sounds; }};
    text.completeCallback = [&] { ++completions; };

    text.resetText("h\xc3\xa9llo");  // a two-byte character types as one
    EXPECT_EQ(text.text(), "");
    text.update(1);
    EXPECT_EQ(text.text(), "") << "nothing types before start";

    text.start(0.04, true);
    text.update(0.039);
    EXPECT_EQ(text.text(), "");
    text.update(0.002);
    EXPECT_EQ(text.text(), "h");
    text.update(0.04);
    EXPECT_EQ(text.text(), "h\xc3\xa9");
    // 0.081 s covers two delays of 0.04 s, so a single update types both letters and plays two
    // sounds.
    text.update(0.081);
    EXPECT_EQ(text.text(), "h\xc3\xa9ll");
    EXPECT_EQ(sounds, 4);
    EXPECT_TRUE(text.typing());

    text.start(0.04);
    EXPECT_EQ(text.text(), "h\xc3\xa9ll") << "an unforced start lets the typing go on";
    // One character is left, so even a long step types just that one, with one sound and one
    // completion call.
    text.update(1);
    EXPECT_EQ(text.text(), "h\xc3\xa9llo");
    EXPECT_FALSE(text.typing());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sounds, 5);

    text.start(0.04, true);
    EXPECT_EQ(text.text(), "") << "a forced start types again from the first character";
    text.skip();
    EXPECT_EQ(text.text(), "h\xc3\xa9llo");
    EXPECT_EQ(completions, 2);
    text.update(1);
    EXPECT_EQ(sounds, 5) << "skipping plays no sounds";
}

} // namespace
} // namespace flx
