#pragma once

#include <string>

// How a hit is rated by its timing error, and what each rating is worth.
class Rating {
public:
    Rating() = delete;

    // "shit" beyond 0.7 of the hit window, "bad" beyond 0.5, "good" beyond 0.45, "sick" up to it.
    static std::string of(double msOff, double hitWindow);

    // Score and health change of a rating ("shit" for an unknown name). Health gains only apply
    // while health is below 2.
    static int scoreOf(const std::string& rating);
    static double healthOf(const std::string& rating);
};
