#pragma once

#include <filesystem>

namespace assetgen {

// Writes the fonts (assets/fonts, engine/fonts) and the plain text data (assets/data) under outDir.
void generateData(const std::filesystem::path& outDir);

}  // namespace assetgen
