#include "ChartMaker.h"

#include <cmath>
#include <cstdlib>

#include "Rng.h"

namespace assetgen {

namespace {

// Integral values are written as integers, the rest as they are.
nlohmann::json number(double x) {
    if (std::floor(x) == x && std::fabs(x) < 1e15) return static_cast<long long>(x);
    return x;
}

// How much a note carries the beat: on a half bar 3, a beat 2, an eighth 1, a sixteenth 0.
int weight(const SungNote& note) {
    if (note.step % 8 == 0) return 3;
    if (note.step % 4 == 0) return 2;
    return note.step % 2 == 0 ? 1 : 0;
}

// Hard keeps every syllable; normal keeps the notes on eighths that stand at least three steps
// apart; easy keeps a note about every half bar plus the held phrase endings. `gap` is in steps
// since the last kept note.
bool keeps(Difficulty difficulty, const SungNote& note, int gap) {
    switch (difficulty) {
    case Difficulty::Easy: return (weight(note) >= 2 && gap >= 8) || (note.length >= 6 && gap >= 4);
    case Difficulty::Normal: return (weight(note) >= 1 || note.length >= 4) && gap >= 3;
    case Difficulty::Hard: return true;
    }
    return true;
}

// The direction follows the melody: rising notes go to up/right, falling ones to down/left, and a
// repeated pitch stays on its arrow. Big leaps take the outer arrows.
int laneFor(int interval, int previousLane, bool simple, Rng& rng) {
    if (interval == 0) return previousLane;
    const int size = std::abs(interval);
    if (interval > 0) {
        if (simple) return size >= 5 ? 3 : 2;
        const int lane = size >= 5 ? 3 : (previousLane == 2 ? 3 : 2);
        return rng.chance(0.2) ? 5 - lane : lane;
    }
    if (simple) return size >= 5 ? 0 : 1;
    const int lane = size >= 5 ? 0 : (previousLane == 1 ? 0 : 1);
    return rng.chance(0.2) ? 1 - lane : lane;
}

}  // namespace

ChartMaker::ChartMaker(const SongStyle& style, const Composition& song) : style_(style), song_(song) {}

const char* ChartMaker::fileSuffix(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Easy: return "-easy";
    case Difficulty::Hard: return "-hard";
    default: return "";
    }
}

std::vector<ChartMaker::Pick> ChartMaker::picks(Difficulty difficulty, Singer singer) const {
    Rng rng(style_.seed * 31 + static_cast<std::uint64_t>(difficulty) * 7 + static_cast<std::uint64_t>(singer));
    const int holdFrom = difficulty == Difficulty::Hard ? 3 : 4;
    std::vector<Pick> out;
    const SungNote* previous = nullptr;
    int lane = rng.range(0, 3);
    for (const SungNote& note : song_.sung) {
        if (note.singer != singer) continue;
        const int gap = previous ? note.step - previous->step : 1 << 20;
        if (!keeps(difficulty, note, gap)) continue;
        if (previous) lane = laneFor(note.key - previous->key, lane, difficulty == Difficulty::Easy, rng);
        const double sustain = note.length >= holdFrom ? song_.msAt(note.length - 1) : 0.0;
        out.push_back({note.step, lane, sustain, singer});
        // Hard: a jump on a held downbeat, the second arrow opposite the first.
        if (difficulty == Difficulty::Hard && note.step % 16 == 0 && note.length >= 3)
            out.push_back({note.step, (lane + 2) % 4, 0.0, singer});
        previous = &note;
    }
    return out;
}

nlohmann::json ChartMaker::chart(Difficulty difficulty) const {
    nlohmann::json sections = nlohmann::json::array();
    for (Singer owner : song_.sectionSinger) {
        sections.push_back({{"sectionNotes", nlohmann::json::array()},
                            {"lengthInSteps", 16},
                            {"mustHitSection", owner == Singer::Player},
                            {"changeBPM", false},
                            {"bpm", song_.bpm},
                            {"altAnim", false},
                            {"typeOfSection", 0}});
    }
    for (Singer singer : {Singer::Opponent, Singer::Player}) {
        for (const Pick& p : picks(difficulty, singer)) {
            const std::size_t index = static_cast<std::size_t>(p.step / 16);
            if (index >= sections.size()) continue;
            const bool ownSide = song_.sectionSinger[index] == p.singer;
            sections[index]["sectionNotes"].push_back(
                {number(song_.msAt(p.step)), ownSide ? p.lane : p.lane + 4, number(p.sustainMs)});
        }
    }
    const double speed = std::round((style_.speed + (static_cast<int>(difficulty) - 1) * 0.3) * 10) / 10;
    return {{"song",
             {{"song", style_.name},
              {"bpm", song_.bpm},
              {"speed", number(speed)},
              {"needsVoices", true},
              {"player1", "bf"},
              {"player2", style_.player2},
              {"validScore", true},
              {"notes", sections}}}};
}

nlohmann::json ChartMaker::sheet() const {
    nlohmann::json sung = nlohmann::json::array();
    for (const SungNote& n : song_.sung)
        sung.push_back({{"singer", n.singer == Singer::Player ? "player" : "opponent"},
                        {"start", number(song_.msAt(n.step))},
                        {"end", number(song_.msAt(n.step + n.length))},
                        {"key", n.key}});
    return {{"song", style_.name}, {"bpm", song_.bpm}, {"sung", sung}};
}

}  // namespace assetgen
