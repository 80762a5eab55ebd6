/*
 * Checks how a hit's distance in ms becomes a rating, and what score and health that rating
 * brings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/Rating.h"

namespace {

// The play hit window: ten frames at 60 per second.
constexpr double kWindow = 10 / 60.0 * 1000;

TEST(RatingTest, TimingTableAtTheBounds) {
    struct Case {
        double ms;
        const char* rating;
    };
    // With a window of 166.67 ms, 75 is still "sick" and 75.1 "good"; the later changes fall
    // between 83.3 and 83.4 and between 116.6 and 116.7. Beyond the window it stays "shit".
    const std::vector<Case> cases = {
        {0, "sick"},    {73.2, "sick"}, {73.3, "sick"}, {74, "sick"},   {75, "sick"},   {75.1, "good"},
        {83.3, "good"}, {83.4, "bad"},  {116.6, "bad"}, {116.7, "shit"}, {166.6, "shit"}, {500, "shit"},
    };
    for (const Case& c : cases) EXPECT_EQ(Rating::of(c.ms, kWindow), c.rating) << c.ms << " ms";
}

TEST(RatingTest, ScoreAndHealthOfEachRating) {
    struct Case {
        const char* rating;
        int score;
        double health;
    };
    // An empty rating counts like the worst one.
    const std::vector<Case> cases = {
        {"sick", 350, 0.1}, {"good", 200, 0.04}, {"bad", 0, -0.06}, {"shit", -300, -0.2}, {"", -300, -0.2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rating::scoreOf(c.rating), c.score) << c.rating;
        EXPECT_DOUBLE_EQ(Rating::healthOf(c.rating), c.health) << c.rating;
    }
}

} // namespace
