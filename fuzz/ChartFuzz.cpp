// A chart file as a player may drop it in, read the way the menus read it (the asset, trimmed and cut
// after its last "}", then parsed): loading either gives a chart record or raises the chart load
// error, and the typed field reads never fail on what it gave.
#include "FuzzSupport.h"
#include "engine/system/Assets.h"
#include "gameplay/Song.h"

namespace {

const char* const kChartPath = "data/fuzz/fuzz.json";

// A default library in the scratch folder that lists the one chart file every input is written to.
void registerChartLibrary() {
    fuzz::scratch(true);
    const std::string manifest = std::string(R"({"name":"default","rootPath":"assets/","version":2,"assets":[)") +
                                 R"({"id":"assets/)" + kChartPath + R"(","path":")" + kChartPath +
                                 R"(","type":"TEXT","size":0}]})";
    flx::Assets::registerLibraryFromText("default", manifest, "./");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    static const bool once = (registerChartLibrary(), true);
    (void)once;
    fuzz::writeFile(fuzz::scratch() / "assets" / kChartPath, fuzz::text(data, size));
    ChartSong chart;
    try {
        chart = Song::loadFromJson("fuzz", "fuzz");
    } catch (const ChartLoadError&) {
        return 0;
    }
    if (!chart || !chart->is_object()) fuzz::broken("a loaded chart is an object");
    if (!Song::boolOf(*chart, "validScore")) fuzz::broken("a loaded chart has validScore set");
    if (Song::intOf(*chart, "bpm") <= 0) fuzz::broken("a loaded chart has a positive tempo");
    // What the play state and the editor read of every section and note.
    Song::stringOf(*chart, "song");
    Song::numberOf(*chart, "speed", 1);
    for (const auto& section : Song::arrayOf(*chart, "notes")) {
        Song::intOf(section, "lengthInSteps", 16);
        Song::boolOf(section, "mustHitSection");
        Song::intOf(section, "bpm");
        for (const auto& note : Song::arrayOf(section, "sectionNotes"))
            for (std::size_t i = 0; i < 3; ++i) Song::numberAt(note, i);
    }
    return 0;
}
