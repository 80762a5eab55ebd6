/*
 * Keeps the song clock's shared static state and works out the beat and step lengths from the
 * tempo. Starting values are set here, changeBPM replaces the tempo together with both lengths,
 * and mapBPMChanges walks a chart section by section to list where its tempo changes. That walk
 * does not touch the current tempo.
 */
#include "gameplay/Conductor.h"

#include "engine/system/Json.h"
#include "engine/core/Trace.h"

namespace {
constexpr int startBpm = 100;
constexpr int startSafeFrames = 10;

// Milliseconds per beat: 100 gives 600, so a step lasts 150. The tempo must not be 0.
double beatLength(int tempo) { return 60.0 / tempo * 1000; }
} // namespace

int Conductor::bpm = startBpm;
double Conductor::crochet = beatLength(startBpm);
// Reads crochet, so it has to stay defined after it.
double Conductor::stepCrochet = Conductor::crochet / 4;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
double Conductor::offset = 0;
int Conductor::safeFrames = startSafeFrames;
// 10 frames at 60 per second come to about 166.7 ms.
double Conductor::safeZoneOffset = startSafeFrames / 60.0 * 1000;
std::vector<TempoChange> Conductor::bpmChangeMap;

void Conductor::changeBPM(int newBpm) {
    if (newBpm <= 0) {
        FLX_TRACE("ignored tempo " + std::to_string(newBpm));
        return;
    }
    bpm = newBpm;
    crochet = beatLength(newBpm);
    stepCrochet = crochet / 4;
}

void Conductor::mapBPMChanges(const nlohmann::json& song) {
    bpmChangeMap.clear();
    int tempo = flx::Json::getInt(song, "bpm");
    int totalSteps = 0;
    double totalTime = 0;

    const auto notes = song.is_object() ? song.find("notes") : song.end();
    if (notes != song.end() && notes->is_array()) {
        for (const auto& section : *notes) {
            const double sectionBpm = flx::Json::getNumber(section, "bpm");
            const int sectionTempo = flx::Json::getInt(section, "bpm");
            // Compared before the fraction is dropped: 100.5 differs from 100 and adds an entry.
            if (flx::Json::getBool(section, "changeBPM") && sectionBpm != tempo && sectionTempo > 0) {
                tempo = sectionTempo;
                // Recorded before this section's own length is added, so the entry marks the
                // section's start. After one 16-step section at 100, a change lands on step 16 at
                // 2400 ms.
                bpmChangeMap.push_back({totalSteps, totalTime, tempo});
            }
            const int length = flx::Json::getInt(section, "lengthInSteps");
            totalSteps += length;
            // A chart without a usable starting tempo is refused when it is loaded; here its
            // sections before the first real tempo simply take no time.
            if (tempo > 0) totalTime += beatLength(tempo) / 4 * length;
        }
    }
    flx::trace("source/Conductor", 59, "new BPM map BUDDY " + mapText());
}

std::string Conductor::mapText() {
    std::string text = "[";
    for (std::size_t i = 0; i < bpmChangeMap.size(); ++i) {
        if (i > 0) text += ",";
        text += bpmChangeMap[i].toText();
    }
    return text + "]";
}
