// Checks the generated pictures in the run folder: every image and atlas the game asks for is
// listed in the right library, atlases hold every animation with enough frames and no prefix
// swallows another, and the sizes the game's layout and timing depend on hold.
#include <gtest/gtest.h>

#include "support/GeneratedAssets.h"
#include "engine/graphics/PngHeader.h"
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Manifest ids are paths relative to this folder, so runDir / id names the file on disk.
const fs::path runDir = FLX_RUN_DIR;


// The library is the name of the manifest that listed the file, not a field read from the entry.
// The size is in bytes and is later compared with the file on disk.
struct Entry {
    std::string library, type;
    std::uintmax_t size = 0;
};

// id -> entry over the three library manifests.
std::map<std::string, Entry> manifestEntries() {
    std::map<std::string, Entry> entries;
    for (const char* name : {"default", "shared", "songs"}) {
        std::ifstream in(runDir / "manifest" / (std::string(name) + ".json"));
        // A missing or empty manifest makes the parse throw, which fails the calling test instead
        // of giving an empty map. An id listed by two manifests keeps the later one, in the order
        // default, shared, songs.
        const json manifest = json::parse(in);
        for (const json& e : manifest["assets"])
            entries[e["id"].get<std::string>()] = {name, e["type"].get<std::string>(),
                                                   e["size"].get<std::uintmax_t>()};
    }
    return entries;
}

// The zero defaults are what shownSize returns for an unreadable header, so the checks for a
// minimum size then fail as well.
struct Size {
    int width = 0, height = 0;
};

// The stored pixels' width and height, from the PNG header.
Size pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Zero-filled, so a missing or short file reads as 0 x 0 and not as leftover memory.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto be32 = [&](int at) {
        // PNG stores numbers with the high byte first. The 8-byte signature and the header chunk's
        // length and name take bytes 0 to 15, so the width starts at 16 and the height at 20. The
        // bytes 00 00 05 00 give 5 x 256 = 1280.
        return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
               int(header[at + 3]);
    };
    return {be32(16), be32(20)};
}

// The size the game shows a picture at: what a picture stored with fewer pixels names in its
// header, else its own size. The layout checks are about this size.
Size shownSize(const fs::path& file) {
    const auto header = flx::PngHeader::read(file.string());
    // EXPECT and not ASSERT: a fatal GoogleTest assertion returns without a value, so it cannot be
    // used in a function that returns a Size.
    EXPECT_TRUE(header) << file;
    return header ? Size{header->displayWidth, header->displayHeight} : Size{};
}

// Disk path of an image key in a library.
fs::path imagePath(const std::string& library, const std::string& key, const char* ext = ".png") {
    // Only "shared" has a folder of its own here; any other library name falls to assets/images.
    // ("shared", "sick") gives assets/shared/images/sick.png under the run folder.
    const fs::path root =
        library == "shared" ? runDir / "assets" / "shared" / "images" : runDir / "assets" / "images";
    return root / (key + ext);
}

// The manifest's name for the file that imagePath finds: the same mapping without the run folder.
// The two must change together, or the inventory tests would look up one file and the size tests
// would measure another.
std::string imageId(const std::string& library, const std::string& key, const char* ext = ".png") {
    return (library == "shared" ? "assets/shared/images/" : "assets/images/") + key + ext;
}

// The two groups of numbers are in different units. Compare width and height with layout sizes,
// and the region with pngSize; for a sheet stored at half size they differ by a factor of two.
struct Frame {
    std::string name;
    int width = 0, height = 0; // full frame size as the game sees it (frameWidth/Height when trimmed)
    int x = 0, y = 0, regionWidth = 0, regionHeight = 0; // stored pixels of the sheet
};

// A stored size scaled up to the size the game sees; it must come out whole, as the game reads it.
int shownSide(const std::string& key, const std::string& name, double stored, int shownSheet, int storedSheet) {
    // Multiplying before dividing keeps whole results exact, so the check below needs no
    // tolerance. A stored side of 120 on a sheet shown at 2048 and stored at 1536 gives 120 x 2048
    // / 1536 = 160.
    const double shown = stored * shownSheet / storedSheet;
    EXPECT_EQ(shown, std::round(shown)) << key << ": " << name << " is not whole as the game sees it";
    return static_cast<int>(std::lround(shown));
}

// Reads an atlas's frame list in file order. The order matters: the geometry tests take front() as
// the frame the game measures from. If the XML cannot be loaded, the failure is recorded and the
// list comes back empty, which is why callers that use front() assert that it is not empty.
std::vector<Frame> atlasFrames(const std::string& library, const std::string& key) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(imagePath(library, key, ".xml").c_str())) << key;
    // One pair of sizes serves the whole sheet, so each frame is scaled by the same ratio, taken
    // separately for width and height.
    const Size stored = pngSize(imagePath(library, key)), shown = shownSize(imagePath(library, key));
    std::vector<Frame> frames;
    for (const pugi::xml_node sub : doc.child("TextureAtlas").children("SubTexture")) {
        Frame f;
        f.name = sub.attribute("name").as_string();
        f.x = sub.attribute("x").as_int();
        f.y = sub.attribute("y").as_int();
        f.regionWidth = sub.attribute("width").as_int();
        f.regionHeight = sub.attribute("height").as_int();
        // A frame that was not trimmed has no frameWidth, so the region's own width stands in. A
        // region 10 wide with a frameWidth of 100 counts as 100; without the attribute it counts
        // as 10.
        f.width = shownSide(key, f.name, sub.attribute("frameWidth").as_double(f.regionWidth), shown.width, stored.width);
        f.height =
            shownSide(key, f.name, sub.attribute("frameHeight").as_double(f.regionHeight), shown.height, stored.height);
        frames.push_back(f);
    }
    return frames;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // Starting the backward search at position 0 allows a match only there, so the rest of the
    // text is not scanned. An empty prefix matches any text.
    return text.rfind(prefix, 0) == 0;
}

// The emptiness test is needed because all_of is true for an empty range: without it, a name equal
// to the bare prefix would pass as counted. The parameter is an unsigned char because isdigit is
// undefined for negative values.
bool isCounter(const std::string& rest) {
    return !rest.empty() &&
           std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Frames an animation built by prefix would take: every name starting with the prefix.
std::vector<Frame> byPrefix(const std::vector<Frame>& frames, const std::string& prefix) {
    // This is the greedy match. The prefix "BF NOTE UP" would take both "BF NOTE UP0000" and "BF
    // NOTE UP MISS0000"; comparing the result with counted shows such a clash.
    std::vector<Frame> out;
    for (const Frame& f : frames)
        if (startsWith(f.name, prefix)) out.push_back(f);
    return out;
}

// Frames named exactly prefix + counter digits.
std::vector<Frame> counted(const std::vector<Frame>& frames, const std::string& prefix) {
    // The strict match: "BF NOTE UP" takes "BF NOTE UP0000" but not "BF NOTE UP MISS0000". The
    // number of digits is free, so a prefix that ends in a digit works too: "BF NOTE UP0" leaves
    // "000", which is still a counter.
    std::vector<Frame> out;
    for (const Frame& f : frames)
        if (startsWith(f.name, prefix) && isCounter(f.name.substr(prefix.size()))) out.push_back(f);
    return out;
}

// The pointer refers into the caller's vector, so that vector must stay alive and unchanged while
// it is used. A name that is not found gives null, and of several equal names the first wins.
const Frame* frameNamed(const std::vector<Frame>& frames, const std::string& name) {
    for (const Frame& f : frames)
        if (f.name == name) return &f;
    return nullptr;
}

struct Animation {
    std::string prefix;
    // A lower bound, so more frames are accepted. With byIndices it is also how many counters are
    // looked up one by one: 13 means 0000 to 0012 must exist.
    int minFrames = 1;
    bool byIndices = false; // built from counters, so longer names sharing the prefix do not matter
};

struct AtlasSpec {
    std::string library, key;
    std::vector<Animation> animations;
};

// Gives the 26 prefixes "A bold" to "Z bold", each needing at least one frame.
std::vector<Animation> boldLetters() {
    std::vector<Animation> out;
    for (char c = 'A'; c <= 'Z'; ++c)
        out.push_back({std::string(1, c) + " bold"});
    return out;
}

// The atlases and animation prefixes that the atlas tests walk through. Prefixes are compared
// letter by letter, case included, so each must be spelled as it is in the frame list, "pruple end
// hold" too. A trailing 0, as in "purple0", keeps out longer names such as "purple hold
// piece0000". A new atlas also needs the expected count of 16 raised in the inventory test.
const std::vector<AtlasSpec>& requiredAtlases() {
    static const std::vector<AtlasSpec> atlases = {
        {"shared",
         "NOTE_assets",
         {{"arrowUP"},           {"arrowDOWN"},       {"arrowLEFT"},        {"arrowRIGHT"},
          {"left press"},        {"down press"},      {"up press"},         {"right press"},
          {"left confirm"},      {"down confirm"},    {"up confirm"},       {"right confirm"},
          {"purple0"},           {"blue0"},           {"green0"},           {"red0"},
          {"pruple end hold"},   {"blue hold end"},   {"green hold end"},   {"red hold end"},
          {"purple hold piece"}, {"blue hold piece"}, {"green hold piece"}, {"red hold piece"}}},
        {"default", "alphabet", boldLetters()},
        {"default", "logoBumpin", {{"logo bumpin"}}},
        {"default", "titleEnter", {{"Press Enter to Begin"}, {"ENTER PRESSED"}}},
        {"default",
         "BWK_main_menu_assets",
         {{"story mode basic"},
          {"story mode white"},
          {"freeplay basic"},
          {"freeplay white"},
          {"credits basic"},
          {"credits white"},
          {"options basic"},
          {"options white"}}},
        {"default",
         "campaign_menu_UI_assets",
         {{"lock"},
          {"arrow left"},
          {"arrow push left"},
          {"arrow right"},
          {"arrow push right"},
          {"EASY"},
          {"NORMAL"},
          {"HARD"}}},
        {"default",
         "campaign_menu_UI_characters",
         {{"BF-Idle-dance-white"}, {"BF-HEY--"}, {"GF-Dancing-Beat-WHITE"}, {"Zev Idle_"}}},
        {"shared",
         "BOYFRIEND",
         {{"BF idle dance", 11},
          {"BF NOTE UP0"},
          {"BF NOTE LEFT0"},
          {"BF NOTE RIGHT0"},
          {"BF NOTE DOWN0"},
          {"BF NOTE UP MISS"},
          {"BF NOTE LEFT MISS"},
          {"BF NOTE RIGHT MISS"},
          {"BF NOTE DOWN MISS"},
          {"BF HEY"},
          {"BF dies", 13},
          {"BF Dead Loop"},
          {"BF Dead confirm"},
          {"BF idle shaking"}}},
        {"shared",
         "GF_assets",
         {{"GF Cheer"},
          {"GF left note"},
          {"GF Right Note"},
          {"GF Up Note"},
          {"GF Down Note"},
          {"gf sad", 13, true},
          {"GF Dancing Beat", 31, true},
          {"GF Dancing Beat Hair blowing", 4, true},
          {"GF Dancing Beat Hair Landing", 12, true},
          {"GF FEAR"}}},
        {"shared", "zev", {{"Zev Idle_"}, {"Zev Up_"}, {"Zev Right_"}, {"Zev DOWN_"}, {"Zev Left_"}}},
        {"shared", "altzev", {{"Zev Idle_"}, {"Zev Up_"}, {"Zev Right_"}, {"Zev DOWN_"}, {"Zev Left_"}}},
        {"default",
         "bfPixel",
         {{"BF IDLE", 11},
          {"BF UP NOTE"},
          {"BF LEFT NOTE"},
          {"BF RIGHT NOTE"},
          {"BF DOWN NOTE"},
          {"BF UP MISS"},
          {"BF LEFT MISS"},
          {"BF RIGHT MISS"},
          {"BF DOWN MISS"}}},
        {"default",
         "Pico_BWK_assetss",
         {{"Pico Idle Dance", 11},
          {"pico Up note0"},
          {"Pico Down Note0"},
          {"Pico NOTE LEFT0"},
          {"Pico Note Right0"},
          {"Pico Note Right Miss"},
          {"Pico NOTE LEFT miss"},
          {"pico Up note miss"},
          {"Pico Down Note MISS"}}},
        {"default", "pauseAlt/bfLol", {{"funnyThing"}}},
        {"default", "pauseAlt/pauseUI", {{"bluereplay"}, {"yellowreplay"}, {"bluecancel"}, {"cancelyellow"}}},
        {"default", "ZevIntro", {{"Timeline 1_", 200}}},
    };
    return atlases;
}

// The single pictures that must exist outside the atlases. The lambda runs once, on the first
// call, so the list can be filled by a loop and still be const afterwards.
const std::vector<std::pair<std::string, std::string>>& requiredImages() {
    static const std::vector<std::pair<std::string, std::string>> images = [] {
        std::vector<std::pair<std::string, std::string>> list = {
            {"default", "healthBar"},
            {"default", "iconGrid"},
            {"default", "ready"},
            {"default", "set"},
            {"default", "go"},
            {"shared", "sick"},
            {"shared", "good"},
            {"shared", "bad"},
            {"shared", "shit"},
            {"default", "combo"},
            {"shared", "tutorialbg"},
            {"default", "forestday/bg"},
            {"default", "galaxy/space"},
            {"default", "galaxy/dayinspace"},
            {"default", "galaxy/rock"},
            {"default", "galaxy/platform"},
            {"default", "forest/chill_vibes_sky"},
            {"default", "forest/chill_vibes_grass_and_trees"},
            {"default", "menuBG"},
            {"default", "menuDesat"},
            {"default", "menuBGBlue"},
            {"default", "title/bg"},
            {"default", "title/zev"},
            {"default", "storymenu/week0"},
            {"default", "storymenu/week1"},
            {"default", "storymenu/week2"},
            {"default", "pauseAlt/pauseBG"},
            {"default", "week1done"}};
        // Adds num0 to num9 to the 28 names above, which makes the 38 that the inventory test
        // expects.
        for (int digit = 0; digit <= 9; ++digit)
            list.push_back({"default", "num" + std::to_string(digit)});
        return list;
    }();
    return images;
}

} // namespace

TEST(ArtInventory, EveryImageIsListedInItsLibraryAsAnImage) {
    SKIP_WITHOUT_ASSETS();
    const auto entries = manifestEntries();
    // Pins the length of the table, so an entry dropped by accident fails here instead of quietly
    // going unchecked.
    EXPECT_EQ(requiredImages().size(), 38u);
    for (const auto& [library, key] : requiredImages()) {
        const auto found = entries.find(imageId(library, key));
        // Must be fatal, because the next lines read through the iterator.
        ASSERT_NE(found, entries.end()) << key << " is missing";
        EXPECT_EQ(found->second.library, library) << key;
        EXPECT_EQ(found->second.type, "IMAGE") << key;
    }
}

TEST(ArtInventory, EveryAtlasHasItsPictureAndFrameListInOneLibrary) {
    SKIP_WITHOUT_ASSETS();
    const auto entries = manifestEntries();
    EXPECT_EQ(requiredAtlases().size(), 16u);
    for (const AtlasSpec& atlas : requiredAtlases()) {
        // The picture and its frame list are looked up separately, since a manifest lists them as
        // two files of different types. Both must be in the library the table names.
        for (const auto& [ext, type] : {std::pair{".png", "IMAGE"}, std::pair{".xml", "TEXT"}}) {
            const auto found = entries.find(imageId(atlas.library, atlas.key, ext));
            ASSERT_NE(found, entries.end()) << atlas.key << ext << " is missing";
            EXPECT_EQ(found->second.library, atlas.library) << atlas.key << ext;
            EXPECT_EQ(found->second.type, type) << atlas.key << ext;
        }
    }
}

TEST(ArtInventory, ManifestsMatchTheFilesAndKeepLibrariesApart) {
    SKIP_WITHOUT_ASSETS();
    // The map returned by the call lives until the loop ends, so the references to id and entry
    // stay valid.
    for (const auto& [id, entry] : manifestEntries()) {
        const fs::path file = runDir / id;
        ASSERT_TRUE(fs::is_regular_file(file)) << id;
        // Catches a file that changed length after its manifest was written.
        EXPECT_EQ(fs::file_size(file), entry.size) << id;
        EXPECT_FALSE(startsWith(id, "assets/replays/")) << id;
        // The folder decides the library: an id under assets/songs/ belongs to songs, one under
        // assets/shared/ to shared, and whatever is left to default.
        const std::string expected = startsWith(id, "assets/shared/")  ? "shared"
                                     : startsWith(id, "assets/songs/") ? "songs"
                                                                       : "default";
        EXPECT_EQ(entry.library, expected) << id;
    }
    // The writer sorts by id, so that the bytes do not depend on the file system's order.
    for (const char* name : {"default", "shared", "songs"}) {
        std::ifstream in(runDir / "manifest" / (std::string(name) + ".json"));
        const json manifest = json::parse(in);
        EXPECT_EQ(manifest["name"], name);
        EXPECT_EQ(manifest["version"], 2);
        std::vector<std::string> ids;
        for (const json& e : manifest["assets"])
            ids.push_back(e["id"]);
        // Compares plain byte order, so capitals come before small letters. A locale-aware sort in
        // the writer would fail here.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << name;
    }
}

TEST(ArtAtlases, EveryAnimationHasItsFramesCountedFromZero) {
    SKIP_WITHOUT_ASSETS();
    for (const AtlasSpec& atlas : requiredAtlases()) {
        const std::vector<Frame> frames = atlasFrames(atlas.library, atlas.key);
        // Takes the stored size, because the regions are in stored pixels. Against a larger shown
        // size, a region that runs past the edge of the sheet could pass.
        const Size sheet = pngSize(imagePath(atlas.library, atlas.key));
        for (const Frame& f : frames) {
            EXPECT_LE(f.x + f.regionWidth, sheet.width) << atlas.key << " " << f.name;
            EXPECT_LE(f.y + f.regionHeight, sheet.height) << atlas.key << " " << f.name;
        }
        for (const Animation& a : atlas.animations) {
            // Uses the strict match, so frames of a longer-named animation cannot make up for
            // missing ones.
            const std::vector<Frame> own = counted(frames, a.prefix);
            EXPECT_GE(static_cast<int>(own.size()), a.minFrames) << atlas.key << ": \"" << a.prefix << "\"";
            // Index lists name frames directly, so the counter runs 0000, 0001, ... with no gaps.
            if (a.byIndices) {
                for (int i = 0; i < a.minFrames; ++i) {
                    char name[16];
                    // Pads to four digits as the frame names do: 7 becomes "0007". For "GF Dancing
                    // Beat" with 31 frames, the names looked up run from 0000 to 0030.
                    std::snprintf(name, sizeof name, "%04d", i);
                    EXPECT_NE(frameNamed(frames, a.prefix + name), nullptr)
                        << atlas.key << ": " << a.prefix << name;
                }
            }
        }
    }
}

TEST(ArtAtlases, NoPrefixTakesAnotherAnimationsFrames) {
    SKIP_WITHOUT_ASSETS();
    for (const AtlasSpec& atlas : requiredAtlases()) {
        const std::vector<Frame> frames = atlasFrames(atlas.library, atlas.key);
        for (const Animation& a : atlas.animations) {
            // Animations built from counters may share a beginning: "GF Dancing Beat" is also the
            // start of "GF Dancing Beat Hair blowing", which does no harm when frames are named
            // one by one.
            if (a.byIndices) continue;
            // The counted frames are a subset of the prefixed ones, so equal sizes mean the same
            // frames. One extra name with other text after the prefix makes the first number
            // larger.
            EXPECT_EQ(byPrefix(frames, a.prefix).size(), counted(frames, a.prefix).size())
                << atlas.key << ": \"" << a.prefix << "\" also matches frames of another animation";
        }
    }
    // Typed text asks for a digit by the digit alone; a bold digit set would share those prefixes.
    const std::vector<Frame> glyphs = atlasFrames("default", "alphabet");
    for (char digit = '0'; digit <= '9'; ++digit) {
        // A frame called "1 bold0000" would begin with "1" but leave " bold0000", which is not a
        // counter, so the two counts would differ. A digit with no glyph at all gives 0 on both
        // sides and passes.
        const std::string prefix(1, digit);
        EXPECT_EQ(byPrefix(glyphs, prefix).size(), counted(glyphs, prefix).size()) << "glyph " << prefix;
    }
}

TEST(ArtAtlases, FrameNamesAreUnique) {
    SKIP_WITHOUT_ASSETS();
    for (const AtlasSpec& atlas : requiredAtlases()) {
        std::set<std::string> seen;
        // insert reports false for a name already in the set. Lookups by name stop at the first
        // match, so a second frame with the same name could not be reached through frameNamed.
        for (const Frame& f : atlasFrames(atlas.library, atlas.key))
            EXPECT_TRUE(seen.insert(f.name).second) << atlas.key << ": " << f.name << " twice";
    }
}

TEST(ArtGeometry, LaneArrowsAreSizedForTheLaneSpacing) {
    SKIP_WITHOUT_ASSETS();
    const std::vector<Frame> frames = atlasFrames("shared", "NOTE_assets");
    ASSERT_FALSE(frames.empty());
    // The first frame sets the note scale: 0.7 x 160 = 112, the lane spacing.
    EXPECT_EQ(frames.front().width, 160);
    EXPECT_EQ(frames.front().height, 160);
    // The first frame alone sets the scale, so the other arrows and notes must match it or they
    // would be drawn wider or narrower than their lane. A prefix without frames passes this loop;
    // its presence is checked by EveryAnimationHasItsFramesCountedFromZero.
    for (const char* prefix : {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT", "purple0", "blue0",
                               "green0", "red0", "left press", "down press", "up press", "right press"})
        for (const Frame& f : counted(frames, prefix)) {
            EXPECT_EQ(f.width, 160) << f.name;
            EXPECT_EQ(f.height, 160) << f.name;
        }
    // Hold pieces join when stretched at chart speed (about 36 px tall before stretching).
    for (const char* prefix : {"purple hold piece", "blue hold piece", "green hold piece", "red hold piece"})
        for (const Frame& f : counted(frames, prefix))
            EXPECT_NEAR(f.height, 36, 1) << f.name;
}

TEST(ArtGeometry, MenuAtlasesUseOneFrameSize) {
    SKIP_WITHOUT_ASSETS();
    for (const char* key : {"campaign_menu_UI_characters", "BWK_main_menu_assets"}) {
        const std::vector<Frame> frames = atlasFrames("default", key);
        ASSERT_FALSE(frames.empty());
        for (const Frame& f : frames) {
            // Each atlas is compared with its own first frame, so the two atlases may differ from
            // each other in size.
            EXPECT_EQ(f.width, frames.front().width) << key << ": " << f.name;
            EXPECT_EQ(f.height, frames.front().height) << key << ": " << f.name;
        }
    }
    for (const Frame& f : atlasFrames("default", "BWK_main_menu_assets"))
        EXPECT_LE(f.height, 150) << f.name;
}

TEST(ArtGeometry, StoryMenuSelectorFitsOnScreen) {
    SKIP_WITHOUT_ASSETS();
    // Must stay in a named variable: the three pointers taken below refer into it.
    const std::vector<Frame> ui = atlasFrames("default", "campaign_menu_UI_assets");
    ASSERT_FALSE(ui.empty());
    EXPECT_EQ(ui.front().width, 200); // places the right-hand arrow
    const Frame* easy = frameNamed(ui, "EASY0000");
    const Frame* normal = frameNamed(ui, "NORMAL0000");
    const Frame* hard = frameNamed(ui, "HARD0000");
    // Fatal, because the lines below read through all three pointers.
    ASSERT_TRUE(easy && normal && hard);
    EXPECT_EQ(easy->width, hard->width);
    // The middle offset is 50 more than the outer ones, half of the 100 px by which the middle
    // name is wider, so the centres agree. The tolerance of 10 in width moves a centre by at most
    // 5 px.
    EXPECT_NEAR(normal->width - easy->width, 100, 10); // the offsets 20 / 70 / 20 centre them
    for (const char* week : {"storymenu/week0", "storymenu/week1", "storymenu/week2"}) {
        const Size size = shownSize(imagePath("default", week));
        EXPECT_LE(size.width, 400) << week;
        EXPECT_LE(size.height, 100) << week;
        // The selector follows the first row (centred on the 1280 px screen): left arrow 10 px after
        // it, the difficulty name 130 px on, the right arrow the first frame's width + 50 after that.
        const int rightArrowX = (1280 + size.width) / 2 + 10 + 130 + ui.front().width + 50;
        // For the widest label allowed, 400 px, the arrow starts at 840 + 10 + 130 + 200 + 50 =
        // 1230, which leaves 50 px for it. Both arrow states are checked, since the pushed one may
        // have another size.
        for (const char* prefix : {"arrow right", "arrow push right"})
            for (const Frame& f : counted(ui, prefix)) EXPECT_LE(rightArrowX + f.width, 1280) << week << ": " << f.name;
    }
}

TEST(ArtGeometry, PauseButtonsHaveExactlyOneFramePerState) {
    SKIP_WITHOUT_ASSETS();
    const std::vector<Frame> frames = atlasFrames("default", "pauseAlt/pauseUI");
    for (const char* prefix : {"bluereplay", "yellowreplay", "bluecancel", "cancelyellow"}) {
        const std::vector<Frame> own = counted(frames, prefix);
        // Exactly one, where the atlas test asks only for at least one. It is fatal because
        // front() on an empty list is undefined.
        ASSERT_EQ(own.size(), 1u) << prefix;
        EXPECT_LE(own.front().width, 350) << prefix;
        EXPECT_LE(own.front().height, 200) << prefix;
    }
}

TEST(ArtGeometry, HudPicturesLineUp) {
    SKIP_WITHOUT_ASSETS();
    // The other ratings are held to this picture's size, so one placement suits all four.
    const Size sick = shownSize(imagePath("shared", "sick"));
    for (const char* rating : {"good", "bad", "shit"}) {
        const Size size = shownSize(imagePath("shared", rating));
        EXPECT_EQ(size.width, sick.width) << rating;
        EXPECT_EQ(size.height, sick.height) << rating;
    }
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_LE(shownSize(imagePath("default", "num" + std::to_string(digit))).width, 86) << digit;

    const Size icons = shownSize(imagePath("default", "iconGrid"));
    // Both sides must be multiples of the 150 px cell first, so that the divisions below drop no
    // part of a cell. A sheet of 1500 x 450 holds 10 x 3 = 30 cells, enough for the 28 required.
    EXPECT_EQ(icons.width % 150, 0);
    EXPECT_EQ(icons.height % 150, 0);
    EXPECT_GE((icons.width / 150) * (icons.height / 150), 28);

    const Size bar = shownSize(imagePath("default", "healthBar"));
    EXPECT_GT(bar.width, 8);
    EXPECT_GT(bar.height, 8);

    for (const Frame& f : atlasFrames("default", "titleEnter")) {
        EXPECT_LE(f.width, 1080) << f.name;
        EXPECT_LE(f.height, 144) << f.name;
    }
    // Only the bold glyphs have a width limit; the other glyphs of the same atlas are passed over.
    for (const Frame& f : atlasFrames("default", "alphabet"))
        if (f.name.find(" bold") != std::string::npos) {
            EXPECT_LE(f.width, 55) << f.name;
        }
}

TEST(ArtGeometry, BackgroundsCoverTheCameraView) {
    SKIP_WITHOUT_ASSETS();
    // Limits in shown pixels, both ends included. The least size keeps the view covered; where
    // only that matters, the upper limit is a wide 1 << 14 = 16384.
    struct Cover {
        std::string library, key;
        int minWidth, minHeight, maxWidth, maxHeight;
    };
    // Scaling about the centre by 0.75 moves each edge inwards by an eighth of the side. A picture
    // 3630 wide begins 453.75 px to the right of its unscaled edge, and a larger one begins
    // further in, hence the tight upper limits for the two pictures drawn that way.
    const Cover covers[] = {
        {"default", "forest/chill_vibes_sky", 3020, 1990, 1 << 14, 1 << 14},
        {"default", "forest/chill_vibes_grass_and_trees", 3020, 1990, 1 << 14, 1 << 14},
        {"default", "forestday/bg", 3020, 1990, 1 << 14, 1 << 14},
        // Drawn at 0.75 about its centre: too big a picture leaves the top-left corner bare.
        {"default", "galaxy/space", 3330, 1740, 3630, 2500},
        {"default", "galaxy/dayinspace", 3330, 1740, 3630, 2500},
        {"shared", "tutorialbg", 3450, 2350, 1 << 14, 1 << 14},
        {"default", "menuBGBlue", 1280, 720, 1 << 14, 1 << 14},
        {"default", "pauseAlt/pauseBG", 1280, 720, 1 << 14, 1 << 14},
        {"default", "menuBG", 1164, 700, 1 << 14, 1 << 14},
        {"default", "menuDesat", 1164, 700, 1 << 14, 1 << 14},
    };
    for (const Cover& c : covers) {
        // Measures the shown size, so a background stored with fewer pixels still passes if its
        // header names a large enough size.
        const Size size = shownSize(imagePath(c.library, c.key));
        EXPECT_GE(size.width, c.minWidth) << c.key;
        EXPECT_GE(size.height, c.minHeight) << c.key;
        EXPECT_LE(size.width, c.maxWidth) << c.key;
        EXPECT_LE(size.height, c.maxHeight) << c.key;
    }
    // Here the size must be exact and not merely large enough: each frame of this scene is one
    // full 1280 x 720 screen.
    for (const Frame& f : atlasFrames("default", "ZevIntro")) {
        EXPECT_EQ(f.width, 1280) << f.name;
        EXPECT_EQ(f.height, 720) << f.name;
    }
}

TEST(ArtGeometry, CharacterFramesKeepTheirHitBoxesSensible) {
    SKIP_WITHOUT_ASSETS();
    // The first frame is the hit box: camera targets and placements are worked out from it.
    struct Box {
        std::string library, key;
        int minSide, maxSide;
    };
    // Each range holds for both width and height of the first frame. The pixel character's range
    // matches the others once drawn: 60 to 100 px times six is 360 to 600, and 100 less is 260 to
    // 500.
    const Box boxes[] = {{"shared", "BOYFRIEND", 300, 500},
                         {"shared", "GF_assets", 400, 700},
                         {"shared", "zev", 400, 600},
                         {"shared", "altzev", 400, 600},
                         {"default", "Pico_BWK_assetss", 300, 500},
                         {"default", "bfPixel", 60, 100}}; // drawn six times larger, then 100 px smaller
    for (const Box& b : boxes) {
        const std::vector<Frame> frames = atlasFrames(b.library, b.key);
        ASSERT_FALSE(frames.empty()) << b.key;
        // Later frames are not measured, because only the first one sets the hit box.
        for (const int side : {frames.front().width, frames.front().height}) {
            EXPECT_GE(side, b.minSide) << b.key;
            EXPECT_LE(side, b.maxSide) << b.key;
        }
    }
}

TEST(ArtGeometry, HeldCutsceneFramesShareTheirPixels) {
    SKIP_WITHOUT_ASSETS();
    const std::vector<Frame> frames = atlasFrames("default", "ZevIntro");
    // Collects the distinct rectangles of the sheet. Frames that hold the same drawing point at
    // the same rectangle and so add only one entry.
    std::set<std::tuple<int, int, int, int>> regions;
    for (const Frame& f : frames)
        regions.insert({f.x, f.y, f.regionWidth, f.regionHeight});
    EXPECT_GE(frames.size(), 200u);
    // Fewer than a tenth of the frames may have pixels of their own: with 200 frames, at most 19
    // regions. If held frames stopped sharing, the sheet would grow by a copy of the drawing for
    // each of them.
    EXPECT_LT(regions.size(), frames.size() / 10);
}

TEST(ArtGeometry, EngineArtIsOutsideTheLibraries) {
    SKIP_WITHOUT_ASSETS();
    // Found by its path and not through a manifest, because the loop below requires that no
    // library lists engine files.
    const Size tile = shownSize(runDir / "engine" / "images" / "transitionDiamond.png");
    EXPECT_EQ(tile.width, 32);
    EXPECT_EQ(tile.height, 32);
    for (const auto& [id, entry] : manifestEntries())
        EXPECT_FALSE(startsWith(id, "engine/")) << id;
}
