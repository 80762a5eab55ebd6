// Chart text as a player may drop it in: the reader either gives a chart record or raises the chart
// load error, and the typed field reads never fail on what it gave.
#include "FuzzSupport.h"
#include "gameplay/Song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::silenceTraces();
    ChartSong chart;
    try {
        chart = Song::parseJSONshit(std::string(fuzz::text(data, size)));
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
