#pragma once

#include <functional>

namespace flx {

// Maps a tween's linear progress t in [0, 1] to the eased progress.
using EaseFunction = std::function<double(double)>;

// Easing curves for tweens. Every curve starts at 0 and ends at 1 (elastic and back curves may
// overshoot in between).
namespace Ease {

double linear(double t);

double quadIn(double t);
double quadOut(double t);
double quadInOut(double t);

double cubeIn(double t);
double cubeOut(double t);
double cubeInOut(double t);

double quartIn(double t);
double quartOut(double t);
double quartInOut(double t);

double quintIn(double t);
double quintOut(double t);
double quintInOut(double t);

double sineIn(double t);
double sineOut(double t);
double sineInOut(double t);

double circIn(double t);
double circOut(double t);
double circInOut(double t);

double expoIn(double t);
double expoOut(double t);
double expoInOut(double t);

double backIn(double t);
double backOut(double t);
double backInOut(double t);

double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);

// Elastic curves swing with a period of 0.4 and an amplitude of 1.
double elasticIn(double t);
double elasticOut(double t);
double elasticInOut(double t);

double smoothStepIn(double t);
double smoothStepOut(double t);
double smoothStepInOut(double t);

} // namespace Ease
} // namespace flx
