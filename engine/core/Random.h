#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace flx {

// A small seedable generator (Park-Miller minimal standard). Every result follows from the seed, so
// tests seed G::random once and everything derived from it (child generators included) repeats.
class Random {
public:
    // Seeded from the system's entropy source.
    Random();
    explicit Random(std::int64_t seed);

    // Sets the seed; values outside 1 .. 2^31 - 2 are folded into that range.
    void setSeed(std::int64_t seed);
    std::int64_t seed() const { return state_; }
    // A fresh seed from the system's entropy source.
    void resetSeed();

    // An integer in [min, max], both bounds included (swapped when given the wrong way round).
    int integer(int min = 0, int max = 2147483647);
    // A number in [min, max).
    double floating(double min = 0, double max = 1);
    // True with the given chance in percent: floating(0, 100) < percent.
    bool chance(double percent = 50);
    // A new generator whose seed comes from this one's sequence.
    Random child();

    // A uniformly chosen element; a default value for an empty list.
    template <class T>
    T getObject(const std::vector<T>& objects) {
        if (objects.empty()) return T{};
        return objects[static_cast<std::size_t>(integer(0, static_cast<int>(objects.size()) - 1))];
    }

    template <class T>
    void shuffle(std::vector<T>& items) {
        if (items.empty()) return;
        const int last = static_cast<int>(items.size()) - 1;
        for (int i = 0; i < last; ++i) std::swap(items[i], items[integer(i, last)]);
    }

private:
    // Advances the sequence and returns the new value in 1 .. modulus - 1.
    std::int64_t next();

    std::int64_t state_ = 1;
};

} // namespace flx
