/*
 * Gives sprites tiny frames that differ only in name and position, then checks how animations are
 * gathered from those names, how playback steps through them and how one sprite's animations are
 * handed to another. An animation holds a list of positions in the sprite's frame collection. Two
 * numbers therefore describe what shows: curFrame() is the place within the animation's list,
 * frameIndex() the place within the collection. Time moves only when a test calls update() with
 * seconds, so at the usual rate of 10 each frame lasts 0.1 s.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Sprite.h"

namespace flx {
namespace {

// A sprite whose frames carry the given names, in that order.
std::shared_ptr<Sprite> spriteWithFrames(const std::vector<std::string>& names) {
    // Each entry covers the same 8 x 8 region of one blank graphic, so tests can tell frames apart
    // by name or index but not by pixels.
    auto frames = std::make_shared<FrameCollection>(Graphic::blank(8, 8));
    for (const auto& name : names) frames->frames.push_back({name, {0, 0, 8, 8}, false, {}, {8, 8}});
    auto sprite = std::make_shared<Sprite>();
    sprite->setFrames(frames);
    return sprite;
}

// Turns an animation's stored indices back into names, so that expectations show the order
// directly. The animation must exist, because the result of getByName() is used unchecked.
std::vector<std::string> frameNames(const Sprite& s, const std::string& animation) {
    std::vector<std::string> out;
    for (int i : s.animation.getByName(animation)->frames) out.push_back(s.frames()->frames[size_t(i)].name);
    return out;
}

TEST(AnimationBuilding, PrefixFramesSortByTheirNumberStably) {
    auto s = spriteWithFrames({"dance10.png", "dance2.png", "dance-x.png", "dancer0001.png", "dance02.png",
                               "other1.png", "dance1.png"});
    // Sorting is by value, not by text: 10 comes after 2, and "2" and "02" are equal, so
    // dance2.png stays before dance02.png as in the collection.
    s->animation.addByPrefix("dance", "dance");
    // Unparsable middles ("-x", "r0001") count as 0 and keep their file order among the zeros.
    EXPECT_EQ(frameNames(*s, "dance"), (std::vector<std::string>{"dance-x.png", "dancer0001.png", "dance1.png",
                                                                  "dance2.png", "dance02.png", "dance10.png"}));
    // A prefix that matches no frame leaves no animation behind, not even an empty one.
    s->animation.addByPrefix("none", "missing");
    EXPECT_FALSE(s->animation.exists("none"));
}

TEST(AnimationBuilding, IndicesPickFramesInTheGivenOrderAndSkipMissingOnes) {
    auto s = spriteWithFrames({"gf0000", "gf0001", "gf0002", "gf0003", "gfX0001"});
    // No frame answers to 7, so it is passed over without leaving a gap; the order 3, 0, 1 is
    // kept, not sorted.
    s->animation.addByIndices("left", "gf", {3, 0, 7, 1}, "");
    EXPECT_EQ(frameNames(*s, "left"), (std::vector<std::string>{"gf0003", "gf0000", "gf0001"}));
    s->animation.addByIndices("none", "gf", {9}, "");
    EXPECT_FALSE(s->animation.exists("none"));

    // add() takes positions in the collection and ignores names: of five frames, 4 is gfX0001 and
    // 99 lies past the end.
    s->animation.add("cells", {4, 1, 99});
    EXPECT_EQ(s->animation.getByName("cells")->frames, (std::vector<int>{4, 1})) << "out-of-range cells dropped";

    // Appending extends the existing list at its end, so the three frames picked above stay in
    // front.
    s->animation.appendByPrefix("left", "gfX");
    EXPECT_EQ(frameNames(*s, "left").back(), "gfX0001");
}

// Three frames of 0.1 s each. A step needs more time than the delay, so 0.1 stays on frame 0,
// 0.1001 reaches frame 1 with 0.0001 left over, and that remainder lets the next exact 0.1 step
// again.
TEST(AnimationPlay, NonLoopedFinishesAfterMoreThanItsLength) {
    auto s = spriteWithFrames({"a0", "a1", "a2"});
    std::vector<std::string> finished;
    // Records each call, so the single "a" expected at the end also shows that the callback does
    // not fire twice.
    s->animation.finishCallback = [&](const std::string& name) { finished.push_back(name); };
    s->animation.addByPrefix("a", "a", 10, false);
    s->animation.play("a");
    Animation* a = s->animation.curAnim();
    s->update(0.1);  // exactly one delay: no step (strictly greater)
    EXPECT_EQ(a->curFrame(), 0);
    s->update(0.0001);  // the time carries over
    EXPECT_EQ(a->curFrame(), 1);
    s->update(0.1);
    EXPECT_EQ(a->curFrame(), 2);
    // Reaching the last frame is not the end: it is shown for its own delay first, and the next
    // update finishes the animation.
    EXPECT_FALSE(a->finished);
    s->update(0.1);
    EXPECT_TRUE(a->finished);
    EXPECT_EQ(a->curFrame(), 2) << "keeps the last frame";
    EXPECT_EQ(s->frameIndex(), 2);
    EXPECT_EQ(finished, (std::vector<std::string>{"a"}));
}

TEST(AnimationPlay, RestartRules) {
    auto s = spriteWithFrames({"i0", "i1", "i2", "i3", "b0", "b1"});
    s->animation.addByPrefix("idle", "i", 10, false);
    s->animation.addByPrefix("bump", "b", 10, true);

    s->animation.play("idle");
    // One update can take several steps: 0.25 s holds two delays of 0.1 s, with 0.05 s left over.
    s->update(0.25);
    EXPECT_EQ(s->animation.curAnim()->curFrame(), 2);
    s->animation.play("idle");  // unfinished, not forced: goes on
    EXPECT_EQ(s->animation.curAnim()->curFrame(), 2);
    s->animation.play("idle", true, false, 9);  // forced: start frame clamped to the last
    EXPECT_EQ(s->animation.curAnim()->curFrame(), 3);
    s->update(0.11);
    EXPECT_TRUE(s->animation.finished());
    s->animation.play("idle");  // finished: starts over without force
    EXPECT_EQ(s->animation.curAnim()->curFrame(), 0);
    EXPECT_FALSE(s->animation.finished());

    s->animation.play("nothing");  // unknown: nothing changes
    EXPECT_EQ(s->animation.name(), "idle");

    // idle was just restarted and has not run out, so its finished flag checked below can only
    // come from this switch.
    s->animation.play("bump");
    s->update(0.21);  // looped: 0 -> 1 -> 0
    EXPECT_EQ(s->animation.curAnim()->curFrame(), 0);
    EXPECT_FALSE(s->animation.finished());
    EXPECT_TRUE(s->animation.getByName("idle")->finished) << "the animation left behind is stopped";
}

TEST(AnimationPlay, ReversedRunsBackFromTheMirroredStartFrame) {
    auto s = spriteWithFrames({"r0", "r1", "r2", "r3"});
    s->animation.addByPrefix("r", "r", 10, false);
    // Played backwards, the start frame counts from the end: 1 of four frames is 3 - 1 = 2. After
    // 0.15 s it is at 1 with 0.05 s left; another 0.2 s makes 0.25 s, enough to step to 0 and then
    // finish there.
    s->animation.play("r", true, true, 1);
    Animation* a = s->animation.curAnim();
    EXPECT_EQ(a->curFrame(), 2);
    s->update(0.15);
    EXPECT_EQ(a->curFrame(), 1);
    s->update(0.2);
    EXPECT_EQ(a->curFrame(), 0);
    EXPECT_TRUE(a->finished);
}

TEST(AnimationPlay, FrameRateZeroHoldsTheChosenFrameAndCurFrameClamps) {
    auto s = spriteWithFrames({"icon0", "icon1"});
    s->animation.add("icon", {0, 1}, 0, false);
    s->animation.play("icon");
    EXPECT_TRUE(s->animation.finished()) << "finished as soon as it plays";
    Animation* a = s->animation.curAnim();
    // Finished or not, the frame can still be set by hand, and five seconds of updates do not move
    // it at rate 0.
    a->setCurFrame(1);
    s->update(5);
    EXPECT_EQ(s->frameIndex(), 1);
    a->setCurFrame(7);
    EXPECT_EQ(a->curFrame(), 1);
    a->setCurFrame(-3);
    EXPECT_EQ(a->curFrame(), 0);
    // The sprite follows setCurFrame() at once; no update ran since the last call.
    EXPECT_EQ(s->frameIndex(), 0);
}

TEST(AnimationPlay, ReaddingReplacesAndTheNewOneStartsOnNextPlay) {
    auto s = spriteWithFrames({"d0", "d1", "s0", "s1"});
    s->animation.addByPrefix("dance", "d", 10, true);
    s->animation.play("dance");
    s->animation.addByPrefix("dance", "s", 10, true);
    EXPECT_EQ(s->frameIndex(), 0) << "the old one shows until played again";
    s->animation.play("dance");  // a fresh animation counts as finished: it starts
    // The new list starts at s0, which is position 2 in the collection.
    EXPECT_EQ(s->frameIndex(), 2);

    // The frame lists may be exchanged in place.
    std::swap(s->animation.getByName("dance")->frames, s->animation.curAnim()->frames);
    // The list is read when the animation is played again: its first entry is 1, so the sprite
    // shows d1 although the animation is at its own frame 0.
    s->animation.getByName("dance")->frames = {1, 0};
    s->animation.play("dance", true);
    EXPECT_EQ(s->frameIndex(), 1);
}

// Sprites of one frame collection that take the animations another added.
struct SharingSprites {
    // The tests below count on these positions: a0 to a2 are 0 to 2, b0 and b1 are 3 and 4.
    std::shared_ptr<Sprite> first = spriteWithFrames({"a0", "a1", "a2", "b0", "b1"});
    std::shared_ptr<Sprite> second = std::make_shared<Sprite>();

    SharingSprites() {
        first->animation.addByPrefix("a", "a", 10, false);
        first->animation.addByPrefix("b", "b", 10, true);
        // The frames must come first: setFrames() drops the sprite's animations, even when it is
        // given the same collection, and would undo the sharing if called afterwards.
        second->setFrames(first->frames());
        second->animation.useAnimations(first->animation.share());
    }
};

TEST(AnimationSharing, SpritesPlaySharedAnimationsEachAtItsOwnPace) {
    SharingSprites s;
    EXPECT_EQ(s.second->animation.getNameList(), (std::vector<std::string>{"a", "b"}));
    s.first->animation.play("a");
    s.second->animation.play("a");
    s.first->update(0.15);
    EXPECT_EQ(s.first->frameIndex(), 1);
    EXPECT_EQ(s.second->frameIndex(), 0) << "the other sprite has not moved on";
    // 0.35 s holds three delays: two steps to the last frame and one that finishes it, while the
    // first sprite stays at 0.15 s.
    s.second->update(0.35);
    EXPECT_TRUE(s.second->animation.finished());
    EXPECT_FALSE(s.first->animation.finished());
    EXPECT_NE(s.first->animation.curAnim(), s.second->animation.curAnim());

    s.second->animation.play("b");
    EXPECT_EQ(s.second->frameIndex(), 3);
    EXPECT_EQ(s.first->animation.name(), "a");
    EXPECT_TRUE(s.second->animation.getByName("a")->paused) << "the one left behind is stopped";
    EXPECT_FALSE(s.first->animation.curAnim()->paused) << "only on the sprite that left it";
}

TEST(AnimationSharing, ChangesAfterSharingStayWithTheSpriteThatMadeThem) {
    struct Case {
        const char* what;
        // Run on the controller of either sprite. The frame edit writes through the pointer from
        // getByName() with no call after it, so the lists must already be separate when that
        // pointer is handed out.
        std::function<void(AnimationController&)> change;
    } cases[] = {
        {"re-adding", [](AnimationController& a) { a.addByPrefix("a", "b", 10, true); }},
        {"adding", [](AnimationController& a) { a.add("c", {4}); }},
        {"removing", [](AnimationController& a) { a.remove("b"); }},
        {"appending", [](AnimationController& a) { a.appendByPrefix("a", "b"); }},
        {"editing frames", [](AnimationController& a) { a.getByName("a")->frames = {4}; }},
    };
    for (const auto& c : cases) {
        for (const bool changeTheGiver : {true, false}) {
            // A fresh pair for each change and direction, because the change alters the sprites
            // for good.
            SharingSprites s;
            Sprite& changed = changeTheGiver ? *s.first : *s.second;
            Sprite& other = changeTheGiver ? *s.second : *s.first;
            c.change(changed.animation);
            EXPECT_EQ(other.animation.getNameList(), (std::vector<std::string>{"a", "b"})) << c.what;
            EXPECT_EQ(other.animation.getByName("a")->frames, (std::vector<int>{0, 1, 2})) << c.what;
            EXPECT_EQ(other.animation.getByName("b")->frames, (std::vector<int>{3, 4})) << c.what;
        }
    }

    // Frames appended before sharing reach the sprites that share afterwards.
    SharingSprites s;
    // The second sprite took its animations before this append and keeps 3, 4; the third takes
    // them afterwards and gets the longer list.
    s.first->animation.appendByPrefix("b", "a");
    auto third = std::make_shared<Sprite>();
    third->setFrames(s.first->frames());
    third->animation.useAnimations(s.first->animation.share());
    EXPECT_EQ(third->animation.getByName("b")->frames, (std::vector<int>{3, 4, 0, 1, 2}));
    EXPECT_EQ(s.second->animation.getByName("b")->frames, (std::vector<int>{3, 4}));
}

TEST(AnimationSharing, NewFramesForgetTheSharedAnimations) {
    SharingSprites s;
    s.second->animation.play("a");
    // Even the same collection counts as new frames: the names go and nothing is playing, while
    // the sprite that gave the animations keeps them.
    s.second->setFrames(s.first->frames());
    EXPECT_TRUE(s.second->animation.getNameList().empty());
    EXPECT_EQ(s.second->animation.curAnim(), nullptr);
    EXPECT_TRUE(s.first->animation.exists("a"));
}

} // namespace
} // namespace flx
