#pragma once

// Tests that read the generated asset set skip themselves in a build without it (FLX_ASSETS=OFF).

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace flx::test {

inline bool generatedAssetsPresent() { return std::filesystem::exists(std::filesystem::path(FLX_RUN_DIR) / "manifest"); }

// Every generated chart as (song folder, file name without ".json"), in name order.
inline std::vector<std::pair<std::string, std::string>> everyGeneratedChart() {
    std::vector<std::pair<std::string, std::string>> charts;
    for (const auto& folder : std::filesystem::directory_iterator(std::filesystem::path(FLX_RUN_DIR) / "assets" / "data")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            if (file.path().extension() == ".json")
                charts.emplace_back(folder.path().filename().string(), file.path().stem().string());
    }
    std::sort(charts.begin(), charts.end());
    return charts;
}

} // namespace flx::test

#define SKIP_WITHOUT_ASSETS()                                                                                          \
    if (!::flx::test::generatedAssetsPresent())                                                                       \
    GTEST_SKIP() << "no generated assets in " << FLX_RUN_DIR << " (FLX_ASSETS=OFF)"
