#include "art/Art.h"

#include "ThreadPool.h"

namespace assetgen {

void generateArt(const std::filesystem::path& outDir, ThreadPool& pool, const std::filesystem::path& sheetDir) {
    (void)outDir;
    (void)sheetDir;
    pool.wait();
}

}  // namespace assetgen
