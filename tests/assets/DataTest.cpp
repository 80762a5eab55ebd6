// Checks the generated fonts and text data in the run folder.
#include <gtest/gtest.h>

#include "support/GeneratedAssets.h"
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path runDir = FLX_RUN_DIR;


// Reads in binary mode so that carriage returns and zero bytes arrive as stored. A file that
// cannot be opened gives an empty string, which the callers catch through their size, emptiness or
// equality checks.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty pieces are kept, so "a\n" split by a newline gives "a" and "", and text without the
// separator comes back as one piece. The separator must not be empty, because the search position
// would then stop moving.
std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + by.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

TEST(GeneratedData, FontsAreRealFaces) {
    SKIP_WITHOUT_ASSETS();
    for (const char* file : {"assets/fonts/vcr.ttf", "assets/fonts/pixel.otf", "engine/fonts/default.ttf"}) {
        const std::string bytes = bytesOf(runDir / file);
        // Stops the test for a missing or stub file before the first four bytes are taken.
        ASSERT_GT(bytes.size(), 10000u) << file;
        const std::string tag = bytes.substr(0, 4);
        // The length is given explicitly because this tag begins with a zero byte, which would end
        // a plain C string at once.
        EXPECT_TRUE(tag == std::string("\0\1\0\0", 4) || tag == "OTTO" || tag == "true") << file;
    }
    EXPECT_TRUE(fs::is_regular_file(runDir / "assets/fonts/fonts_go_here.txt"));
    EXPECT_EQ(fs::file_size(runDir / "assets/fonts/fonts_go_here.txt"), 0u);

    std::ifstream manifest(runDir / "manifest/default.json");
    const auto assets = nlohmann::json::parse(manifest)["assets"];
    for (const char* id : {"assets/fonts/vcr.ttf", "assets/fonts/pixel.otf"}) {
        const auto found = std::find_if(assets.begin(), assets.end(), [&](const auto& e) { return e["id"] == id; });
        // Must be an ASSERT: the next check dereferences the iterator.
        ASSERT_NE(found, assets.end()) << id;
        EXPECT_EQ((*found)["type"], "FONT") << id;
    }
}

// The title picks a random line and shows its two halves with glyphs for letters only.
TEST(GeneratedData, IntroTextIsPairsOfShortLetterPhrases) {
    SKIP_WITHOUT_ASSETS();
    const std::string text = bytesOf(runDir / "assets/data/introText.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\r'), std::string::npos) << "CR line ends";
    EXPECT_NE(text.back(), '\n') << "a trailing newline adds an empty line that can be picked";
    const auto lines = split(text, "\n");
    EXPECT_GE(lines.size(), 12u);
    for (const std::string& line : lines) {
        // "one two--three" gives two parts, while a second "--" gives three and fails. A single
        // hyphen stays inside its part and fails the letter check below.
        const auto parts = split(line, "--");
        ASSERT_EQ(parts.size(), 2u) << line;
        for (const std::string& part : parts) {
            EXPECT_FALSE(part.empty()) << line;
            EXPECT_LE(part.size(), 18u) << line;
            // The cast keeps bytes above 127 from reaching isalpha as negative values, for which
            // its behaviour is undefined.
            for (char c : part) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == ' ') << line;
        }
    }
}

TEST(GeneratedData, CharacterListHoldsTheSixCharacters) {
    SKIP_WITHOUT_ASSETS();
    const std::vector<std::string> expected = {"bf", "zev", "altzev", "gf", "pico", "bf-pixel"};
    // Comparing whole vectors fixes the order too, and a trailing newline would add an empty
    // seventh entry.
    EXPECT_EQ(split(bytesOf(runDir / "assets/data/characterList.txt"), "\n"), expected);
}
