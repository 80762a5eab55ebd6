/*
 * Checks tweens driven by G::tweens.update() and the curves they use. An update first moves the
 * running tweens and then calls onComplete, so a callback sees the finished step, and a tween it
 * starts moves from the next update on. Tweens write into their owner through raw pointers or
 * setters, so several tests check that they stop once the owner is destroyed, released or, for a
 * camera, no longer listed. Without an ease the progress is linear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/core/Ease.h"
#include "engine/G.h"
#include "engine/graphics/Object.h"
#include "engine/core/Tween.h"

using flx::G;
using flx::Tween;
using flx::TweenType;

namespace {

// Clears the shared manager around a test, so that a leftover tween cannot call back into locals
// that are gone. GoogleTest builds a new fixture for each test, so `sprite` starts fresh as well.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { G::tweens.clear(); }
    void TearDown() override { G::tweens.clear(); }

    static void run(int updates, double elapsed) {
        for (int i = 0; i < updates; ++i) G::tweens.update(elapsed);
    }

    std::shared_ptr<flx::Object> sprite = std::make_shared<flx::Object>();
};

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayHasElapsed) {
    int updates = 0, completes = 0;
    Tween::tween(sprite, {{&sprite->y, 100.0}}, 1.0,
                 {.startDelay = 0.5,
                  .onUpdate = [&](Tween&) { ++updates; },
                  .onComplete = [&](Tween&) { ++completes; }});

    run(1, 0.25); // still waiting: nothing written, no callback
    EXPECT_EQ(sprite->y, 0);
    EXPECT_EQ(updates, 0);
    sprite->y = 50; // moved during the delay: the tween starts from here

    // This update uses up the 0.5 s delay: the start value 50 is read, and progress is 0, so y
    // does not move yet.
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(sprite->y, 50);
    run(2, 0.25);
    EXPECT_DOUBLE_EQ(sprite->y, 75);
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(sprite->y, 87.5);
    EXPECT_EQ(completes, 0);

    run(1, 0.25); // the finishing update: at the target, no onUpdate
    EXPECT_DOUBLE_EQ(sprite->y, 100);
    // The four calls came at progress 0, 0.25, 0.5 and 0.75.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(G::tweens.size(), 0u);

    run(4, 0.25);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EasesEverySingleProperty) {
    Tween::tween(sprite, {{&sprite->y, 10.0}, {&sprite->x, -20.0}}, 1.0, {.ease = flx::Ease::quadOut});
    run(1, 0.5);
    // quadOut is 0.75 at half time: 0.75 * 10 = 7.5, and 0.75 * -20 = -15.
    EXPECT_DOUBLE_EQ(sprite->y, 7.5);
    EXPECT_DOUBLE_EQ(sprite->x, -15);
}

TEST_F(TweenTest, SetterPropertiesAreDrivenToo) {
    double zoom = 1;
    // A getter, a setter and a target replace the pointer. From 1 to 1.3, half way is 1.15.
    Tween::tween(sprite, {{[&] { return zoom; }, [&](double v) { zoom = v; }, 1.3}}, 0.5);
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(zoom, 1.15);
}

TEST_F(TweenTest, CameraZoomTweenEndsWithTheCameraList) {
    G::cameras.reset();
    flx::Camera* camera = G::camera;
    ASSERT_NE(camera, nullptr);
    camera->zoom = 1;
    ASSERT_TRUE(Tween::tween(camera, {{&camera->zoom, 1.3}}, 1.0, {.ease = flx::Ease::elasticInOut}));
    run(1, 1.0);
    EXPECT_DOUBLE_EQ(camera->zoom, 1.3);

    Tween::tween(G::camera, {{&G::camera->zoom, 2.0}}, 1.0);
    G::cameras.reset(); // the old camera is gone: the tween must not touch it
    run(2, 0.5);
    EXPECT_EQ(G::tweens.size(), 0u);

    flx::Camera stray;
    // This camera was never in G::cameras, the list that tells a tween whether its camera still
    // exists, so no tween is made and the result is null.
    EXPECT_EQ(Tween::tween(&stray, {{&stray.zoom, 2.0}}, 1.0), nullptr);
}

TEST_F(TweenTest, OnCompleteRunsAfterEveryTweenOfTheStepWasUpdated) {
    auto other = std::make_shared<flx::Object>();
    double otherAtFirstComplete = -1;
    // This tween is registered first. If onComplete were called as soon as it finished, the other
    // one would not have moved and x would still read 0.
    Tween::tween(sprite, {{&sprite->x, 1.0}}, 0.5,
                 {.onComplete = [&](Tween&) { otherAtFirstComplete = other->x; }});
    Tween::tween(other, {{&other->x, 8.0}}, 0.5);
    run(1, 0.5);
    EXPECT_DOUBLE_EQ(otherAtFirstComplete, 8);
}

TEST_F(TweenTest, PingPongCompletesEveryLegAndReverses) {
    std::vector<double> atComplete;
    auto t = Tween::tween(sprite, {{&sprite->y, 100.0}}, 1.0,
                          {.type = TweenType::PingPong,
                           .onComplete = [&](Tween&) { atComplete.push_back(sprite->y); }});
    // A step is half a leg, so the legs end at every second value: 100, back at 0, and 100 again.
    // onComplete runs at each of these ends, and the tween keeps running.
    const std::vector<double> expected{50, 100, 50, 0, 50, 100};
    for (double y : expected) {
        run(1, 0.5);
        EXPECT_DOUBLE_EQ(sprite->y, y);
    }
    EXPECT_EQ(atComplete, (std::vector<double>{100, 0, 100}));
    EXPECT_EQ(t->executions(), 3);
    EXPECT_TRUE(t->running());
}

TEST_F(TweenTest, PingPongCarriesTheOvershootIntoTheNextLeg) {
    Tween::tween(sprite, {{&sprite->y, 100.0}}, 1.0, {.type = TweenType::PingPong});
    run(1, 1.25); // ends the first leg a quarter second late
    // The finishing update stops exactly at the target. The 0.25 s left over is kept and, with the
    // next 0.25 s, makes half of the way back: 50.
    EXPECT_DOUBLE_EQ(sprite->y, 100);
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(sprite->y, 50);
}

TEST_F(TweenTest, DestroyedOwnerStopsTheTweenSilently) {
    int completes = 0;
    Tween::tween(sprite, {{&sprite->y, 100.0}}, 1.0, {.onComplete = [&](Tween&) { ++completes; }});
    run(1, 0.5);
    // destroy() does not free the object, as `sprite` still holds it, so y can be read: it keeps
    // the 50 from half time.
    sprite->destroy();
    run(1, 0.25);
    EXPECT_DOUBLE_EQ(sprite->y, 50);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(G::tweens.size(), 0u);
}

TEST_F(TweenTest, ReleasedOwnerIsNeverTouched) {
    auto owner = std::make_shared<flx::Object>();
    Tween::tween(owner, {{&owner->y, 100.0}}, 1.0);
    owner.reset();
    // The two updates span the whole second, so a tween that did not check its owner would write y
    // twice.
    run(2, 0.5); // would write to freed memory if the tween kept a raw pointer alive
    EXPECT_EQ(G::tweens.size(), 0u);
}

TEST_F(TweenTest, OwnerMayBeDestroyedAndReleasedInItsOwnOnComplete) {
    auto countIn = std::make_shared<flx::Object>();
    // Shows that neither the tween nor the manager keeps the owner alive after the callback.
    std::weak_ptr<flx::Object> watch = countIn;
    Tween::tween(countIn, {{&countIn->y, 100.0}, {&countIn->x, 0.0}}, 0.5,
                 {.ease = flx::Ease::cubeInOut, .onComplete = [&](Tween&) {
                      countIn->destroy();
                      // The callback holds `countIn` by reference, so this clears the test's own
                      // pointer while the tween is still in its completion call. The tween ends in
                      // the second update; the third checks that nothing refers to the owner any
                      // more.
                      countIn.reset();
                  }});
    run(3, 0.25);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(G::tweens.size(), 0u);
}

TEST_F(TweenTest, CancelStopsOnlyTheChosenTweens) {
    auto other = std::make_shared<flx::Object>();
    auto a = Tween::tween(sprite, {{&sprite->x, 10.0}}, 1.0);
    Tween::tween(sprite, {{&sprite->y, 10.0}}, 1.0);
    Tween::tween(other, {{&other->y, 10.0}}, 1.0);

    // Cancels the x tween through its handle. cancelTweensOf() then takes the y tween of the same
    // owner, and the tween of `other` goes on to half way, 5.
    a->cancel();
    EXPECT_FALSE(a->running());
    Tween::cancelTweensOf(sprite);
    run(1, 0.5);
    EXPECT_EQ(sprite->x, 0);
    EXPECT_EQ(sprite->y, 0);
    EXPECT_DOUBLE_EQ(other->y, 5);
}

TEST_F(TweenTest, CancelFromOnCompleteEndsAPingPong) {
    int completes = 0;
    Tween::tween(sprite, {{&sprite->y, 10.0}}, 0.5,
                 {.type = TweenType::PingPong, .onComplete = [&](Tween& t) {
                      ++completes;
                      // Without this the four updates would complete four legs.
                      t.cancel();
                  }});
    run(4, 0.5);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(G::tweens.size(), 0u);
}

TEST_F(TweenTest, InactiveTweenWaits) {
    auto t = Tween::tween(sprite, {{&sprite->y, 10.0}}, 1.0);
    t->active = false;
    // Two seconds pass, twice the duration, and none of it counts: after reactivation half a
    // second gives half the way.
    run(4, 0.5);
    EXPECT_EQ(sprite->y, 0);
    t->active = true;
    run(1, 0.5);
    EXPECT_DOUBLE_EQ(sprite->y, 5);
}

TEST_F(TweenTest, TweenStartedInACallbackFirstMovesInTheNextUpdate) {
    auto other = std::make_shared<flx::Object>();
    Tween::tween(sprite, {{&sprite->y, 1.0}}, 0.5, {.onComplete = [&](Tween&) {
                     Tween::tween(other, {{&other->y, 10.0}}, 1.0);
                 }});
    run(1, 0.5);
    EXPECT_EQ(other->y, 0);
    run(1, 0.5);
    EXPECT_DOUBLE_EQ(other->y, 5);
}

TEST_F(TweenTest, NumberTweenReportsEveryValue) {
    std::vector<double> values;
    Tween::num(0, 0.7, 1.0, {.ease = flx::Ease::quadIn}, [&](double v) { values.push_back(v); });
    run(3, 0.5);
    // The third update finds the tween gone. The two values come from half time, where quadIn is
    // 0.25, and from the finishing update, which reports the end value as well.
    ASSERT_EQ(values.size(), 2u);
    EXPECT_DOUBLE_EQ(values[0], 0.7 * 0.25);
    EXPECT_DOUBLE_EQ(values[1], 0.7);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheTarget) {
    int completes = 0;
    // With no duration there is no progress to compute; the first update goes straight to the
    // target and completes.
    Tween::tween(sprite, {{&sprite->y, 3.0}}, 0, {.onComplete = [&](Tween&) { ++completes; }});
    run(1, 1.0 / 120);
    EXPECT_EQ(sprite->y, 3);
    EXPECT_EQ(completes, 1);
}

TEST(Ease, CurvesMatchTheirFormulas) {
    using namespace flx::Ease;
    struct Case {
        const char* name;
        double (*ease)(double);
        double t, expected;
    };
    // The InOut curves are sampled at .25 and .75 to reach both of their halves. The halves mirror
    // each other, so the two results add up to 1, as in .125 + .875 or -.0625 + 1.0625.
    const Case cases[] = {
        {"quadIn", quadIn, .5, .25},          {"quadOut", quadOut, .5, .75},
        {"quadInOut", quadInOut, .25, .125},  {"quadInOut", quadInOut, .75, .875},
        {"cubeInOut", cubeInOut, .25, .0625}, {"cubeInOut", cubeInOut, .75, .9375},
        {"quartInOut", quartInOut, .25, .03125}, {"quartInOut", quartInOut, .75, .96875},
        {"circOut", circOut, .5, std::sqrt(.75)},
        {"elasticInOut", elasticInOut, .25, -.0625}, {"elasticInOut", elasticInOut, .75, 1.0625},
        {"linear", linear, .3, .3},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.ease(c.t), c.expected, 1e-12) << c.name << " at " << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    using namespace flx::Ease;
    double (*const curves[])(double) = {
        linear,    quadIn,   quadOut,   quadInOut,  cubeIn,     cubeOut,      cubeInOut,     quartIn,
        quartOut,  quartInOut, quintIn, quintOut,   quintInOut, sineIn,       sineOut,       sineInOut,
        circIn,    circOut,  circInOut, expoIn,     expoOut,    expoInOut,    backIn,        backOut,
        backInOut, bounceIn, bounceOut, bounceInOut, elasticIn, elasticOut,   elasticInOut,  smoothStepIn,
        smoothStepOut, smoothStepInOut};
    // The elastic curves' tails stay within 2^-10 of the ends.
    int index = 0;
    for (auto curve : curves) {
        // 2^-10 is about 0.00098, just inside the tolerance of 0.001.
        EXPECT_NEAR(curve(0), 0, 1e-3) << "curve " << index;
        EXPECT_NEAR(curve(1), 1, 1e-3) << "curve " << index;
        ++index;
    }
}

} // namespace
