// The options menu flushes the save record every frame; an unchanged record must cost far less than
// a frame (8.3 ms at 120 fps) even when it carries a large chart autosave.
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/system/Json.h"
#include "engine/system/Save.h"

namespace {

nlohmann::json typicalRecord() {
    nlohmann::json chart = {{"song", {{"bpm", 150}, {"speed", 2.1}, {"notes", nlohmann::json::array()}}}};
    for (int section = 0; section < 200; ++section) {
        nlohmann::json notes = nlohmann::json::array();
        for (int n = 0; n < 8; ++n) notes.push_back({section * 1600.0 + n * 200.0, n % 8, 0});
        chart["song"]["notes"].push_back({{"lengthInSteps", 16}, {"mustHitSection", section % 2 == 0},
                                          {"sectionNotes", notes}});
    }
    nlohmann::json record = {{"downscroll", false}, {"fpsCap", 120.0}, {"offset", 0}, {"scrollSpeed", 1.7}};
    for (int s = 0; s < 60; ++s) record["songScores"]["song" + std::to_string(s)] = 100000 + s;
    record["autosave"] = flx::Json::dump(chart);
    return record;
}

void UnchangedFlush(benchmark::State& state) {
    const auto home = std::filesystem::temp_directory_path() / "flx-bench-save";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    flx::Save save;
    save.bind("bench", "bench");
    save.data() = typicalRecord();
    save.flush();
    for (auto _ : state) benchmark::DoNotOptimize(save.flush());
    state.counters["record bytes"] = static_cast<double>(flx::Json::dump(save.data()).size());
    std::filesystem::remove_all(home);
}
BENCHMARK(UnchangedFlush)->Unit(benchmark::kMicrosecond);

} // namespace
