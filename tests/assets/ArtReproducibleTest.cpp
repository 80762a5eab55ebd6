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
    const fs::path base = fs::temp_directory_path() / ("art-twice-" + std::to_string(getpid()));
    fs::remove_all(base);
    ASSERT_EQ(runGenerator(FLX_ASSETGEN, base / "first"), 0);
    ASSERT_EQ(runGenerator(FLX_ASSETGEN, base / "second"), 0);
    const auto first = readTree(base / "first");
    const auto second = readTree(base / "second");
    EXPECT_GT(first.size(), 50u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        const auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name << " written only once";
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
    fs::remove_all(base);
#endif
}
