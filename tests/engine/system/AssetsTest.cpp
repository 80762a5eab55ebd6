/*
 * Checks how asset ids become files: through a library and its manifest where there is one, by
 * plain path otherwise, with paths that leave the run folder refused. Each test starts from a
 * reset `Assets` inside a scratch working directory and writes the files it needs; those that use
 * the game's libraries write the manifests before calling `Assets::init`. A refusal shows twice,
 * as a failed lookup and as a line collected in `traces`.
 */
#include "engine/system/Assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "support/TempFolder.h"

namespace flx {
namespace {

using ::testing::HasSubstr;

// A run folder "run/" inside a scratch folder, entered as the working directory, with one file
// beside it ("secret.txt") that no identifier may reach.
class AssetsTest : public ::testing::Test {
protected:
    // The order matters: writing `run/.keep` makes the folder exist before it is entered, and the
    // old working directory is saved before the switch so that `TearDown` can return to it.
    void SetUp() override {
        Assets::reset();
        scratch.write("secret.txt", "outside");
        scratch.write("run/.keep", "");
        previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch / "run");
        setTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        // The sink captures `this`, so it is dropped before the fixture goes away. The working
        // directory is likewise left before `scratch` is destroyed.
        setTraceSink({});
        std::filesystem::current_path(previous);
        Assets::reset();
    }
    void file(const std::string& path, const std::string& content = "x") { scratch.write("run/" + path, content); }

    // Root paths start from the manifest's own folder: `manifest/` + `../assets/` +
    // `images/logo.png` is `assets/images/logo.png`. By the same sum the `assets/evil.txt` entry
    // leads to `../secret.txt`, which does exist, so a failed lookup of it can't be put down to a
    // missing file. `assets/week1/images/w.png` is written to disk but listed in no manifest.
    void writeGameLibraries() {
        file("manifest/default.json", R"({"name":"default","rootPath":"../assets/","version":2,
            "libraryArgs":[],"libraryType":null,"assets":[
            {"id":"assets/images/logo.png","path":"images/logo.png","type":"IMAGE","size":1},
            {"id":"assets/sounds/scroll.ogg","path":"sounds/scroll.ogg","type":"SOUND","size":1},
            {"id":"assets/data/intro.txt","path":"data/intro.txt","type":"TEXT","size":5},
            {"id":"assets/fonts/vcr.ttf","path":"fonts/vcr.ttf","type":"FONT","size":1},
            {"id":"assets/evil.txt","path":"../../secret.txt","type":"TEXT","size":1}]})");
        file("manifest/shared.json", R"({"name":"shared","rootPath":"../assets/shared/","version":2,
            "libraryArgs":[],"libraryType":null,"assets":[
            {"id":"assets/shared/images/NOTE.png","path":"images/NOTE.png","type":"IMAGE","size":1},
            {"id":"assets/shared/music/end.ogg","path":"music/end.ogg","type":"MUSIC","size":1}]})");
        file("manifest/songs.json", R"({"name":"songs","rootPath":"../assets/songs/","version":2,
            "libraryArgs":[],"libraryType":null,"assets":[
            {"id":"assets/songs/tutorial/Inst.ogg","path":"tutorial/Inst.ogg","type":"MUSIC","size":1}]})");
        for (const char* f : {"assets/images/logo.png", "assets/sounds/scroll.ogg", "assets/fonts/vcr.ttf",
                              "assets/shared/images/NOTE.png", "assets/shared/music/end.ogg",
                              "assets/songs/tutorial/Inst.ogg", "assets/week1/images/w.png"})
            file(f);
        file("assets/data/intro.txt", "a--b\n");
    }

    test::TempFolder scratch;
    std::filesystem::path previous;
    std::vector<std::string> traces;
};

TEST_F(AssetsTest, ExistenceFollowsLibraryAndType) {
    writeGameLibraries();
    Assets::init();

    struct Case {
        const char* id;
        AssetType type;
        bool exists;
    };
    // The `week1` row has its file on disk and still expects false: that library is registered but
    // lists no such asset.
    const Case cases[] = {
        {"assets/images/logo.png", AssetType::Image, true},
        {"assets/images/logo.png", AssetType::Sound, false},
        {"assets/images/logo.png", AssetType::Text, true}, // TEXT matches any file
        {"assets/sounds/scroll.ogg", AssetType::Sound, true},
        {"assets/sounds/scroll.ogg", AssetType::Music, true},
        {"shared:assets/shared/music/end.ogg", AssetType::Sound, true}, // music played as a sound
        {"shared:assets/shared/images/NOTE.png", AssetType::Image, true},
        {"preload:assets/images/logo.png", AssetType::Image, true},
        {"assets/fonts/vcr.ttf", AssetType::Font, true},
        {"songs:assets/songs/tutorial/Inst.ogg", AssetType::Music, true},
        {"shared:assets/shared/images/absent.png", AssetType::Image, false},
        {"week1:assets/week1/images/w.png", AssetType::Image, false}, // the week libraries hold nothing
        {"week0:assets/week0/images/w.png", AssetType::Image, false}, // never registered: no error
        {"assets/images/absent.png", AssetType::Image, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Assets::exists(c.id, c.type), c.exists) << c.id;

    // `init` registers the week libraries although no manifest was written for them, so a
    // registered library may be empty.
    EXPECT_TRUE(Assets::hasLibrary("week1"));
    EXPECT_TRUE(Assets::hasLibrary("week2"));
    EXPECT_FALSE(Assets::hasLibrary("week0"));
    // The overload taking a type name answers false for an unknown name and does not throw.
    EXPECT_TRUE(Assets::exists("assets/sounds/scroll.ogg", "MUSIC"));
    EXPECT_FALSE(Assets::exists("assets/sounds/scroll.ogg", "NOT_A_TYPE"));
    EXPECT_EQ(Assets::resolvePath("shared:assets/shared/images/NOTE.png"), "assets/shared/images/NOTE.png");
}

TEST_F(AssetsTest, TextAndBytes) {
    writeGameLibraries();
    Assets::init();
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "a--b\n");
    EXPECT_EQ(Assets::getBytes("assets/data/intro.txt")->size(), 5u);
    // Missing bytes come back as an empty result while missing text throws, so callers have to
    // handle the two differently.
    EXPECT_FALSE(Assets::getBytes("assets/data/absent.txt"));
    try {
        Assets::getText("assets/data/absent.txt");
        FAIL() << "a missing text asset must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("assets/data/absent.txt"));
    }
}

TEST_F(AssetsTest, EveryFileReadIsCountedWithItsIdAndMissingOnesAreNot) {
    writeGameLibraries();
    Assets::init();
    const std::uint64_t start = Assets::readCount();
    Assets::getText("assets/data/intro.txt");
    EXPECT_EQ(Assets::readCount(), start + 1);
    Assets::getBytes("shared:assets/shared/images/NOTE.png");
    EXPECT_EQ(Assets::readCount(), start + 2);
    // The id is kept as the caller gave it, library prefix included.
    EXPECT_EQ(Assets::lastRead(), "shared:assets/shared/images/NOTE.png");
    // Asking about a file, or for one that is not there, reads nothing.
    EXPECT_TRUE(Assets::exists("assets/data/intro.txt", AssetType::Text));
    Assets::resolvePath("assets/images/logo.png");
    EXPECT_FALSE(Assets::getBytes("assets/data/absent.txt"));
    EXPECT_THROW(Assets::getText("assets/data/absent.txt"), std::runtime_error);
    EXPECT_EQ(Assets::readCount(), start + 2);
}

TEST_F(AssetsTest, IdentifiersLeavingTheRunFolderAreRefused) {
    writeGameLibraries();
    Assets::init();
    // `assets/../../secret.txt` and `../secret.txt` both come down to the file `SetUp` put beside
    // the run folder, so there is something to read if the check fails.
    for (const char* id : {"assets/../../secret.txt", "../secret.txt", "shared:../../secret.txt",
                           "assets/data/../../../secret.txt", "default:/etc/hostname", "/etc/hostname"}) {
        // Emptied for each id so that `front()` is the first line this id caused. The word looked
        // for tells a refusal from a file that is merely absent.
        traces.clear();
        EXPECT_FALSE(Assets::resolvePath(id)) << id;
        EXPECT_THROW(Assets::getText(id), std::runtime_error) << id;
        ASSERT_FALSE(traces.empty()) << id;
        EXPECT_THAT(traces.front(), HasSubstr("refused")) << id;
    }
    // A manifest entry pointing outside is dropped when the manifest is read.
    EXPECT_FALSE(Assets::resolvePath("assets/evil.txt"));
}

TEST_F(AssetsTest, LinksAreFollowedAndMayNotLeadOutOfTheRunFolder) {
    namespace fs = std::filesystem;
    writeGameLibraries();
    Assets::init();
    fs::create_symlink("intro.txt", "assets/data/alias.txt");
    fs::create_symlink(scratch / "secret.txt", "assets/data/secret.txt");
    // A relative link counts from its own folder: three steps up from `assets/data` are `assets`,
    // the run folder and the scratch folder, where `secret.txt` lies.
    fs::create_symlink("../../../secret.txt", "assets/data/relative.txt");
    fs::create_symlink("/etc/passwd", "assets/data/passwd.txt");
    // Here the link is a folder in the middle of the path and the last part is an ordinary file,
    // so looking at the final name alone would miss it.
    fs::create_directory_symlink(scratch.path(), "assets/outside");
    // Swapped after `init` has read the manifest, so a check made at that time can't notice it;
    // the link has to be followed at lookup.
    fs::remove("assets/images/logo.png");
    fs::create_symlink(scratch / "secret.txt", "assets/images/logo.png");  // listed in the manifest

    EXPECT_EQ(Assets::getText("assets/data/alias.txt"), "a--b\n") << "a link within the run folder is read";
    for (const char* id : {"assets/data/secret.txt", "assets/data/relative.txt", "assets/data/passwd.txt",
                           "assets/outside/secret.txt", "assets/images/logo.png"}) {
        traces.clear();
        EXPECT_FALSE(Assets::resolvePath(id)) << id;
        EXPECT_FALSE(Assets::getBytes(id)) << id;
        EXPECT_THROW(Assets::getText(id), std::runtime_error) << id;
        ASSERT_FALSE(traces.empty()) << id;
        EXPECT_THAT(traces.front(), HasSubstr("refused asset id outside the run folder: ")) << id;
    }
}

// No `init` here: a plain id is taken as a path under the run folder and its type still has to
// fit. The `shared:` id fails although its file exists, as no such library is registered.
TEST_F(AssetsTest, WithoutManifestsPlainIdsStillReachTheirFiles) {
    file("assets/data/intro.txt", "hello");
    file("assets/shared/images/NOTE.png");
    EXPECT_EQ(Assets::getText("assets/data/intro.txt"), "hello");
    EXPECT_TRUE(Assets::exists("assets/data/intro.txt", AssetType::Text));
    EXPECT_FALSE(Assets::exists("assets/data/intro.txt", AssetType::Image));
    EXPECT_FALSE(Assets::exists("shared:assets/shared/images/NOTE.png", AssetType::Image));
}

// Unlike the plain lookups above, `init` needs manifests, and the run folder has none at this
// point. Both errors must name the manifest concerned.
TEST_F(AssetsTest, ManifestFaults) {
    EXPECT_THAT([] { Assets::init(); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("manifest/songs.json")));
    file("manifest/broken.json", "{not json");
    EXPECT_THAT([] { Assets::registerLibraryFromFile("broken", "manifest/broken.json"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("manifest/broken.json")));
    // Format-2 text whose asset list is a serialised string: a library with no assets.
    Assets::registerLibraryFromText("weekX", R"({"name":null,"assets":"ah","rootPath":null,"version":2})");
    // The `name` in the text is null, so the library goes by the name passed in.
    EXPECT_TRUE(Assets::hasLibrary("weekX"));
}

} // namespace
} // namespace flx
