#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flx {

// Integer part, toward zero; NaN gives 0 and values beyond the int32 range saturate.
std::int32_t truncInt(double value);
// Nearest integer, halves rounded up: floor(x + 0.5) (saturating like truncInt).
std::int32_t roundHalfUp(double value);
// x rounded half up to `decimals` places: round(x * 10^decimals) / 10^decimals.
double roundDecimal(double value, int decimals);
// x rounded half up to `decimals` places through an int32, as the score and speed texts show it.
double truncateFloat(double value, int decimals);
// Integer remainder with the sign of the dividend; a zero divisor throws "Mod by 0 Error.".
std::int32_t intMod(std::int32_t dividend, std::int32_t divisor);

// The shortest decimal text of a number, up to 15 significant digits: 120, 12.5, 0.1, 1e+20,
// "NaN", "Infinity", "-Infinity".
std::string toText(double value);

// Bounds-checked read: the element at `index`, or `missing` when the index is outside the list
// (negative indices included).
template <class T>
T itemAt(const std::vector<T>& items, long long index, T missing = T{}) {
    if (index < 0 || index >= static_cast<long long>(items.size())) return missing;
    return items[static_cast<std::size_t>(index)];
}

// Bounds-checked access: a pointer to the element, or nullptr when the index is outside the list.
template <class T>
T* findAt(std::vector<T>& items, long long index) {
    if (index < 0 || index >= static_cast<long long>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}
template <class T>
const T* findAt(const std::vector<T>& items, long long index) {
    if (index < 0 || index >= static_cast<long long>(items.size())) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

} // namespace flx
