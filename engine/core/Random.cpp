/*
 * Steps a multiplicative generator modulo a prime and scales each state to the requested range.
 * The state is the whole generator, so equal seeds and equal calls give equal results.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

#include "engine/G.h"

namespace flx {

Random G::random;

namespace {
constexpr std::int64_t modulus = 2147483647; // 2^31 - 1
constexpr std::int64_t multiplier = 48271;
} // namespace

Random::Random() { resetSeed(); }

Random::Random(std::int64_t seed) { setSeed(seed); }

void Random::setSeed(std::int64_t seed) {
    // Seed 0 becomes state 1, and -1 becomes 2147483646.
    std::int64_t s = seed % (modulus - 1);
    if (s < 0) s += modulus - 1;
    state_ = s + 1; // 1 .. modulus - 1: zero would stick at zero
}

void Random::resetSeed() {
    std::random_device device;
    setSeed((static_cast<std::int64_t>(device()) << 16) ^ device());
}

std::int64_t Random::next() {
    state_ = (state_ * multiplier) % modulus;
    return state_;
}

int Random::integer(int min, int max) {
    // Equal bounds return without advancing the sequence.
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    // Computed in double because max - min + 1 can overflow an int. For 1 to 6 the span is 6, and
    // a fraction of 0.5 gives floor(1 + 3) = 4.
    const double span = static_cast<double>(max) - min + 1;
    const double value = std::floor(min + static_cast<double>(next()) / modulus * span);
    return static_cast<int>(std::min(value, static_cast<double>(max)));
}

double Random::floating(double min, double max) {
    if (min == max) return min;
    return min + static_cast<double>(next()) / modulus * (max - min);
}

bool Random::chance(double percent) { return floating(0, 100) < percent; }

Random Random::child() { return Random(next()); }

} // namespace flx
