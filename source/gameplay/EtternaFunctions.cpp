/*
 * Turns timing errors into points and counts chart entries. wife3 leans on erf for the middle of
 * its curve, while the note and hold counts share one walk over the chart and differ only in their
 * lane test. The overloads without arguments pass in the loaded song.
 */
#include "gameplay/EtternaFunctions.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "gameplay/PlayState.h"
#include "gameplay/Song.h"

namespace {

const char* const kTraceFile = "source/EtternaFunctions";

constexpr double kMissWeight = -5.5;

// Every entry of every section's "sectionNotes" whose lane passes the test.
template <class LaneTest, class Visit>
int countEntries(const nlohmann::json& song, LaneTest laneCounts, Visit visit) {
    int count = 0;
    for (const auto& section : Song::arrayOf(song, "notes")) {
        visit(section);
        for (const auto& entry : Song::arrayOf(section, "sectionNotes")) {
            // Visits come before the lane test, so the visitor also sees entries that are not
            // counted.
            visit(entry);
            if (laneCounts(Song::numberAt(entry, 1))) ++count;
        }
    }
    return count;
}

} // namespace

double EtternaFunctions::erf(double x) {
    // The polynomial is used for non-negative values only; negative input is mirrored through the
    // sign.
    const double sign = x < 0 ? -1.0 : 1.0;
    const double a = std::abs(x);
    const double t = 1.0 / (1.0 + p * a);
    const double y = 1.0 - (((((a5 * t + a4) * t) + a3) * t + a2) * t + a1) * t * std::exp(-a * a);
    return sign * y;
}

// With ts = 1 the limits are 5, 65 and 180 ms. A hit 122.5 ms off is halfway between the last two
// and scores -2.75. The tests run from the smallest limit up, so each branch relies on the earlier
// ones having failed.
double EtternaFunctions::wife3(double maxms, double ts) {
    const double ridic = 5 * ts;
    const double zero = 65 * std::pow(ts, 0.75);
    const double dev = 22.7 * std::pow(ts, 0.75);
    const double maxBoo = 180 * ts;

    if (maxms <= ridic) return 1;
    if (maxms <= zero) return erf((zero - maxms) / dev);
    if (maxms <= maxBoo) return (maxms - zero) * kMissWeight / (maxBoo - zero);
    return kMissWeight;
}

int EtternaFunctions::getNotes(const nlohmann::json& song) {
    return countEntries(song, [](double lane) { return lane <= 0; }, [](const nlohmann::json&) {});
}

int EtternaFunctions::getHolds(const nlohmann::json& song) {
    return countEntries(song, [](double lane) { return lane > 0; },
                        [](const nlohmann::json& item) { flx::trace(kTraceFile, 43, item.dump()); });
}

int EtternaFunctions::getMapMaxScore(const nlohmann::json& song) { return getNotes(song) * 350; }

int EtternaFunctions::getNotes() { return PlayState::SONG ? getNotes(*PlayState::SONG) : 0; }

int EtternaFunctions::getHolds() { return PlayState::SONG ? getHolds(*PlayState::SONG) : 0; }

int EtternaFunctions::getMapMaxScore() { return getNotes() * 350; }
