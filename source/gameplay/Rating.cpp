#include "gameplay/Rating.h"

std::string Rating::of(double msOff, double hitWindow) {
    if (msOff > hitWindow * 0.7) return "shit";
    if (msOff > hitWindow * 0.5) return "bad";
    if (msOff > hitWindow * 0.45) return "good";
    // Hits between 0.44 and 0.45 of the window count as "sick" too: there is no gap between the
    // two best ratings.
    return "sick";
}

int Rating::scoreOf(const std::string& rating) {
    if (rating == "bad") return 0;
    if (rating == "good") return 200;
    if (rating == "sick") return 350;
    return -300;
}

double Rating::healthOf(const std::string& rating) {
    if (rating == "bad") return -0.06;
    if (rating == "good") return 0.04;
    if (rating == "sick") return 0.1;
    return -0.2;
}
