/*
 * Builds packed colours from clamped channels and blends them; gradient calls interpolate for each
 * step, which mixes the four channels separately.
 */
#include "engine/graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace flx {

namespace {
uint32_t channel(int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); }

int mix(int from, int to, double factor) {
    const double v = (to - from) * factor + from;
    // A NaN or infinite result falls back to the starting channel, as casting it to int is
    // undefined.
    return std::isfinite(v) ? static_cast<int>(v) : from;
}
} // namespace

uint32_t Color::fromARGB(int a, int r, int g, int b) {
    return channel(a) << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
}

uint32_t Color::interpolate(uint32_t c1, uint32_t c2, double factor) {
    return fromARGB(mix(alpha(c1), alpha(c2), factor), mix(red(c1), red(c2), factor),
                    mix(green(c1), green(c2), factor), mix(blue(c1), blue(c2), factor));
}

std::vector<uint32_t> Color::gradient(uint32_t c1, uint32_t c2, int steps,
                                      const std::function<double(double)>& ease) {
    std::vector<uint32_t> out;
    if (steps <= 0) return out;
    out.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        // Three steps give 0, 0.5 and 1; a single step uses 0, avoiding a division by zero.
        const double t = steps > 1 ? static_cast<double>(i) / (steps - 1) : 0.0;
        out.push_back(interpolate(c1, c2, ease ? ease(t) : t));
    }
    return out;
}

} // namespace flx
