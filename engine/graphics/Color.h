#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace flx {

// Colours are 0xAARRGGBB integers; these helpers take them apart and blend them.
struct Color {
    static constexpr uint32_t TRANSPARENT = 0x00000000;
    static constexpr uint32_t WHITE = 0xFFFFFFFF;
    static constexpr uint32_t BLACK = 0xFF000000;
    static constexpr uint32_t GRAY = 0xFF808080;
    static constexpr uint32_t RED = 0xFFFF0000;
    static constexpr uint32_t GREEN = 0xFF008000;
    static constexpr uint32_t LIME = 0xFF00FF00;
    static constexpr uint32_t BLUE = 0xFF0000FF;
    static constexpr uint32_t YELLOW = 0xFFFFFF00;
    static constexpr uint32_t CYAN = 0xFF00FFFF;
    static constexpr uint32_t MAGENTA = 0xFFFF00FF;

    static constexpr int alpha(uint32_t c) { return static_cast<int>((c >> 24) & 0xFF); }
    static constexpr int red(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
    static constexpr int green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
    static constexpr int blue(uint32_t c) { return static_cast<int>(c & 0xFF); }
    static constexpr double alphaFloat(uint32_t c) { return alpha(c) / 255.0; }

    // Channels outside 0..255 are clamped.
    static uint32_t fromARGB(int a, int r, int g, int b);
    static uint32_t fromRGB(int r, int g, int b) { return fromARGB(255, r, g, b); }
    static constexpr uint32_t withAlpha(uint32_t c, int a) {
        return (c & 0x00FFFFFF) | (static_cast<uint32_t>(a < 0 ? 0 : a > 255 ? 255 : a) << 24);
    }

    // Each channel moves from c1 to c2 by the factor, truncated to an integer.
    static uint32_t interpolate(uint32_t c1, uint32_t c2, double factor = 0.5);

    // `steps` colours from c1 to c2, spaced by the ease (linear when empty).
    static std::vector<uint32_t> gradient(uint32_t c1, uint32_t c2, int steps,
                                          const std::function<double(double)>& ease = {});
};

} // namespace flx
