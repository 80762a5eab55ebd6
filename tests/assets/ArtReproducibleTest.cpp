// Two runs of the generator must write the same art, byte for byte: the build skips the step when
// nothing changed, and a picture that differs between machines' runs would be a hidden input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/system/Process.h"

namespace fs = std::filesystem;

namespace {

[[maybe_unused]] std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

[[maybe_unused]] int runGenerator(const std::string& generator, const fs::path& out) {
    return flx::Process::run({generator, out.string(), "--only", "art"}).exitCode;
}

} // namespace

TEST(ArtReproducible, TwoRunsWriteIdenticalFiles) {
#ifndef FLX_ASSETGEN
    GTEST_SKIP() << "built without the asset generator (FLX_ASSETS=OFF)";
#else
    // The build's own run is the first of the two; an art-only run lists only its own files in the
    // manifests, so the pictures are what compare.
    const fs::path base = fs::temp_directory_path() / ("art-again-" + std::to_string(getpid()));
    fs::remove_all(base);
    ASSERT_EQ(runGenerator(FLX_ASSETGEN, base), 0);
    const auto again = readTree(base);
    EXPECT_GT(again.size(), 50u);
    for (const auto& [name, bytes] : again) {
        if (name.starts_with("manifest/")) continue;
        std::ifstream in(fs::path(FLX_RUN_DIR) / name, std::ios::binary);
        ASSERT_TRUE(in) << name << " is not in the build's run folder";
        const std::string built{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(bytes == built) << name << " differs from the build's";
    }
    fs::remove_all(base);
#endif
}
