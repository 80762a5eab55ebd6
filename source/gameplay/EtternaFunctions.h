#pragma once

#include <nlohmann/json.hpp>

// The timing-weighted accuracy curve ("wife3") that turns a hit's timing error into points, the
// error function it is built on, and a few chart statistics. Static only.
class EtternaFunctions {
public:
    EtternaFunctions() = delete;

    // Constants of the Abramowitz-Stegun approximation 7.1.26 of the error function.
    static inline double a1 = 0.254829592;
    static inline double a2 = -0.284496736;
    static inline double a3 = 1.421413741;
    static inline double a4 = -1.453152027;
    static inline double a5 = 1.061405429;
    static inline double p = 0.3275911;

    // The approximation is odd but not exact at 0: erf(0) is about 1e-9.
    static double erf(double x);

    // Points for a hit `maxms` milliseconds off (absolute): 1 up to 5 x ts, falling through 0 at
    // 65 x ts^0.75, then linearly to the miss weight -5.5 at 180 x ts and staying there.
    // A larger time scale `ts` is more forgiving.
    static double wife3(double maxms, double ts);

    // Chart statistics of the play state's chart (0 without one).
    static int getNotes();
    static int getHolds();
    static int getMapMaxScore();

    // The same over a chart's "song" record. Entries whose lane is 0 or less count as
    // notes, the others as holds; the hold count traces every section and entry.
    static int getNotes(const nlohmann::json& song);
    static int getHolds(const nlohmann::json& song);
    // getNotes x 350.
    static int getMapMaxScore(const nlohmann::json& song);
};
