/*
 * Converts doubles to integers, rounded values and text, with truncInt() as the saturating base of
 * the int32 roundings.
 */
#include "engine/core/Numbers.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace flx {

std::int32_t truncInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // Limits are tested before the cast, since casting an out-of-range double is undefined.
    if (value <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (value >= highest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// 2.5 gives 3 and -2.5 gives -2: halves move up, not away from zero.
std::int32_t roundHalfUp(double value) { return truncInt(std::floor(value + 0.5)); }

double roundDecimal(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    return std::floor(value * factor + 0.5) / factor;
}

double truncateFloat(double value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // 12.345678 with 2 decimals becomes 1235, then 12.35; scaled values beyond int32 saturate
    // before the division.
    return roundHalfUp(value * factor) / factor;
}

std::int32_t intMod(std::int32_t dividend, std::int32_t divisor) {
    if (divisor == 0) throw std::runtime_error("Mod by 0 Error.");
    if (divisor == -1) return 0; // INT32_MIN % -1 overflows
    return dividend % divisor;
}

std::string toText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    // Fifteen digits hide binary noise: 0.1 + 0.2 prints as 0.3.
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace flx
