/*
 * Checks the seeded generator: its ranges, repeatable sequences, child generators, picks and
 * shuffles, and the shared instance in G. The seeds are fixed, so the statistical checks on hits
 * and distinct values do not vary from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/core/Random.h"

using flx::Random;

namespace {

TEST(Random, IntegerStaysWithinBothBoundsAndReachesThem) {
    struct Case {
        int min, max;
    };
    // The last pair has its bounds reversed and must behave like 1..4. The widest range, 140..175,
    // has 36 values, about 139 draws for each, so a value missing from `seen` means it cannot be
    // reached.
    const Case cases[] = {{0, 3}, {140, 175}, {-5, 5}, {1, 4}, {4, 1}};
    Random random(12345);
    for (const auto& c : cases) {
        const int lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = random.integer(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), hi - lo + 1) << c.min << ".." << c.max;
    }
    EXPECT_EQ(random.integer(7, 7), 7);
}

TEST(Random, FloatingAndChanceStayInRange) {
    Random random(99);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        const double v = random.floating(0.04, 0.09);
        ASSERT_GE(v, 0.04);
        ASSERT_LT(v, 0.09);
        if (random.chance(40)) ++hits;
    }
    // chance() takes a percentage: 40 of 100 over 10000 draws gives 4000. The standard deviation
    // is about 49, so 300 leaves room for six of them.
    EXPECT_NEAR(hits, 4000, 300);
    EXPECT_FALSE(random.chance(0));
    EXPECT_TRUE(random.chance(100));
}

TEST(Random, SameSeedSameSequenceChildrenIncluded) {
    Random a(2024), b(2024);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(a.integer(0, 1000000), b.integer(0, 1000000));

    // Both parents have made the same 50 draws, so their children must agree too.
    Random childA = a.child(), childB = b.child();
    std::vector<int> fromChild, fromParent;
    for (int i = 0; i < 20; ++i) {
        const int lane = childA.integer(0, 3);
        ASSERT_EQ(lane, childB.integer(0, 3));
        fromChild.push_back(lane);
        fromParent.push_back(a.integer(0, 3));
    }
    // A child that merely repeated its parent's sequence would give equal lists here.
    EXPECT_NE(fromChild, fromParent);
}

TEST(Random, SeedsOutsideTheRangeStillGenerate) {
    // Zero, a negative number, the int32 maximum and a value wider than 32 bits. More than five
    // different digits in 100 draws rules out a generator stuck on a few values.
    for (std::int64_t seed : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2147483647}, std::int64_t{1} << 40}) {
        Random r(seed);
        std::set<int> seen;
        for (int i = 0; i < 100; ++i) seen.insert(r.integer(0, 9));
        EXPECT_GT(seen.size(), 5u) << seed;
    }
}

TEST(Random, GetObjectAndShuffle) {
    Random random(7);
    const std::vector<std::string> pairs{"a", "b", "c"};
    std::set<std::string> picked;
    for (int i = 0; i < 100; ++i) picked.insert(random.getObject(pairs));
    EXPECT_EQ(picked.size(), 3u);
    // An empty list gives a default-constructed element.
    EXPECT_EQ(random.getObject(std::vector<std::string>{}), "");

    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    random.shuffle(items);
    // Order must change but content must not: sorting afterwards shows that no item was lost or
    // doubled.
    EXPECT_NE(items, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Random, GlobalGeneratorIsSeedable) {
    flx::G::random.setSeed(5);
    const int first = flx::G::random.integer(0, 1000);
    flx::G::random.setSeed(5);
    EXPECT_EQ(flx::G::random.integer(0, 1000), first);
}

} // namespace
