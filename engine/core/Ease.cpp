/*
 * Evaluates easing curves as stateless formulas that do not clamp t. Each Out curve is its In
 * curve mirrored, out(t) = 1 - in(1 - t), and each InOut curve joins an In-shaped half to an
 * Out-shaped half at t = 0.5.
 */
#include "engine/core/Ease.h"

#include <cmath>
#include <numbers>

namespace flx::Ease {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double elasticPeriod = 0.4;
constexpr double backOvershoot = 1.70158;

// The quarter-period shift makes the wave -1 at t = 0, so elasticOut starts at 1 * -1 + 1 = 0.
double elasticWave(double t) { return std::sin((t - elasticPeriod / 4) * (2 * pi) / elasticPeriod); }

} // namespace

double linear(double t) { return t; }

double quadIn(double t) { return t * t; }
double quadOut(double t) { return -t * (t - 2); }
double quadInOut(double t) { return t <= .5 ? t * t * 2 : 1 - (t - 1) * (t - 1) * 2; }

double cubeIn(double t) { return t * t * t; }
double cubeOut(double t) {
    t -= 1;
    return 1 + t * t * t;
}
double cubeInOut(double t) {
    // Both halves meet at 0.5: 4 * 0.125 here, and 1 - 4 * 0.125 below.
    if (t <= .5) return t * t * t * 4;
    t -= 1;
    return 1 + t * t * t * 4;
}

double quartIn(double t) { return t * t * t * t; }
double quartOut(double t) {
    t -= 1;
    return 1 - t * t * t * t;
}
double quartInOut(double t) {
    if (t <= .5) return t * t * t * t * 8;
    t = t * 2 - 2;
    return (1 - t * t * t * t) / 2 + .5;
}

double quintIn(double t) { return t * t * t * t * t; }
double quintOut(double t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
double quintInOut(double t) {
    t *= 2;
    if (t < 1) return (t * t * t * t * t) / 2;
    t -= 2;
    return (t * t * t * t * t + 2) / 2;
}

double sineIn(double t) { return -std::cos(pi / 2 * t) + 1; }
double sineOut(double t) { return std::sin(pi / 2 * t); }
double sineInOut(double t) { return -std::cos(pi * t) / 2 + .5; }

// Outside -1..1 the root's argument is negative and the result NaN.
double circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double circInOut(double t) {
    return t <= .5 ? (std::sqrt(1 - t * t * 4) - 1) / -2 : (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}

// The power alone would give 2^-10, about 0.001, at t = 0, so that end is set exactly; expoOut
// does the same at t = 1.
double expoIn(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double expoOut(double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }
double expoInOut(double t) {
    if (t == 0 || t == 1) return t;
    return t < .5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}

// Negative until t is about 0.63, dipping to roughly -0.1 near t = 0.42.
double backIn(double t) { return t * t * ((backOvershoot + 1) * t - backOvershoot); }
double backOut(double t) {
    t -= 1;
    return t * t * ((backOvershoot + 1) * t + backOvershoot) + 1;
}
double backInOut(double t) {
    // Each half is drawn at half height, which would shrink the overshoot too; the larger factor,
    // about 2.59, keeps it near 0.1.
    const double s = backOvershoot * 1.525;
    t *= 2;
    if (t < 1) return t * t * ((s + 1) * t - s) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s) + 2) / 2;
}

double bounceOut(double t) {
    // b1, b2 and b4 are where the arcs meet; b3, b5 and b6 are their lowest points. 7.5625 is 2.75
    // squared, so the first arc reaches 1 at b1, and the second starts there at 0.25 + 0.75 = 1.
    constexpr double b1 = 1 / 2.75, b2 = 2 / 2.75, b3 = 1.5 / 2.75, b4 = 2.5 / 2.75, b5 = 2.25 / 2.75,
                     b6 = 2.625 / 2.75;
    if (t < b1) return 7.5625 * t * t;
    if (t < b2) return 7.5625 * (t - b3) * (t - b3) + .75;
    if (t < b4) return 7.5625 * (t - b5) * (t - b5) + .9375;
    return 7.5625 * (t - b6) * (t - b6) + .984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) { return t < .5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2; }

double elasticIn(double t) {
    t -= 1;
    return -(std::pow(2, 10 * t) * elasticWave(t));
}
double elasticOut(double t) { return std::pow(2, -10 * t) * elasticWave(t) + 1; }
double elasticInOut(double t) {
    if (t < .5) {
        t -= .5;
        return -.5 * (std::pow(2, 10 * t) * elasticWave(t));
    }
    t -= .5;
    return std::pow(2, -10 * t) * elasticWave(t) * .5 + 1;
}

double smoothStepInOut(double t) { return t * t * (t * -2 + 3); }
// Stretches the first half of the S-curve to full size; smoothStepOut does so with the second
// half.
double smoothStepIn(double t) { return 2 * smoothStepInOut(t / 2); }
double smoothStepOut(double t) { return 2 * smoothStepInOut(t / 2 + .5) - 1; }

} // namespace flx::Ease
