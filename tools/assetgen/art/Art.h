#pragma once

#include <filesystem>

namespace assetgen {

class ThreadPool;

// Draws every image and atlas of the game (assets/images, assets/shared/images) and the engine's own
// pictures (engine/images) under outDir. With sheetDir set, also writes one contact sheet per atlas
// there. Returns once every file is written.
void generateArt(const std::filesystem::path& outDir, ThreadPool& pool,
                 const std::filesystem::path& sheetDir = {});

} // namespace assetgen
