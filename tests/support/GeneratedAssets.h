#pragma once

// Tests that read the generated asset set skip themselves in a build without it (FLX_ASSETS=OFF).

#include <filesystem>

#include <gtest/gtest.h>

namespace flx::test {

inline bool generatedAssetsPresent() { return std::filesystem::exists(std::filesystem::path(FLX_RUN_DIR) / "manifest"); }

} // namespace flx::test

#define SKIP_WITHOUT_ASSETS()                                                                                          \
    if (!::flx::test::generatedAssetsPresent())                                                                       \
    GTEST_SKIP() << "no generated assets in " << FLX_RUN_DIR << " (FLX_ASSETS=OFF)"
