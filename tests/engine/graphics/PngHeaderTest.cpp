/*
 * Writes small PNG files into a temporary folder and checks what PngHeader::read reports: the
 * stored size, the size to show the picture at, and a false result when there is no header to
 * read.
 */
#include <gtest/gtest.h>

#include "support/GfxFixtures.h"
#include "support/TempFolder.h"
#include "engine/graphics/PngHeader.h"

#include <string>

namespace flx {
namespace {

TEST(PngHeader, ReadsTheSizeAndTheShownSizeWithoutDecoding) {
    test::TempFolder folder;
    const auto picture = Graphic::blank(40, 20);
    test::writePng(folder / "plain.png", *picture);
    // Same 40 x 20 pixels, shown four times as large, so mixing up the two sizes fails the checks
    // below.
    test::writePngShownAt(folder / "small.png", *picture, 160, 80);

    const auto plain = PngHeader::read((folder / "plain.png").string());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 40);
    EXPECT_EQ(plain->height, 20);
    EXPECT_EQ(plain->displayWidth, 40) << "a picture without a shown size is shown at its own";
    EXPECT_EQ(plain->displayHeight, 20);

    const auto small = PngHeader::read((folder / "small.png").string());
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width, 40);
    EXPECT_EQ(small->displayWidth, 160);
    EXPECT_EQ(small->displayHeight, 80);

    folder.write("text.png", "not a picture at all, only some words");
    EXPECT_FALSE(PngHeader::read((folder / "text.png").string()));
    EXPECT_FALSE(PngHeader::read((folder / "absent.png").string()));
}

TEST(PngHeader, AShownSizeThatIsNotTwoUsableNumbersIsTheOwnSize) {
    struct Case {
        const char* keyword;
        const char* text;
    };
    // Both numbers must be present, positive and in range, with nothing around them: "0x80" is a
    // zero width, not hexadecimal. The last two rows hold a good size under a wrong keyword,
    // "Display sizes" catching a match on the prefix alone.
    const Case cases[] = {{"Display size", "160"},       {"Display size", "160x"},    {"Display size", "x80"},
                          {"Display size", "0x80"},      {"Display size", "-160x80"}, {"Display size", "160x80x2"},
                          {"Display size", "70000x80"},  {"Display size", "160 x 80"}, {"Comment", "160x80"},
                          {"Display sizes", "160x80"}};
    test::TempFolder folder;
    for (const Case& c : cases) {
        test::writePngWithText(folder / "odd.png", *Graphic::blank(40, 20), c.keyword, c.text);
        const auto header = PngHeader::read((folder / "odd.png").string());
        // Bad text must not fail the read, only fall back to 40 x 20; a failure here ends the
        // loop, skipping later cases.
        ASSERT_TRUE(header) << c.keyword << ": " << c.text;
        EXPECT_EQ(header->displayWidth, 40) << c.keyword << ": " << c.text;
        EXPECT_EQ(header->displayHeight, 20) << c.keyword << ": " << c.text;
    }
}

} // namespace
} // namespace flx
