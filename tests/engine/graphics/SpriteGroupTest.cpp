#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteGroup.h"

namespace flx {
namespace {

std::shared_ptr<Sprite> box(double x, double y, int w, int h) {
    auto s = std::make_shared<Sprite>(x, y);
    s->makeGraphic(w, h);
    return s;
}

TEST(SpriteGroup, AddPlacesMembersRelativeToTheGroup) {
    Camera hud;
    SpriteGroup group(100, 50);
    group.setAlpha(0.5);
    group.scrollFactor.set(0, 0);
    group.cameras = {&hud};
    auto a = group.add(box(10, 0, 20, 10));
    EXPECT_EQ((Point{a->x, a->y}), (Point{110, 50}));
    EXPECT_EQ(a->alpha(), 0.5);
    EXPECT_EQ(a->scrollFactor, (Point{0, 0}));
    EXPECT_EQ(a->cameras, (std::vector<Camera*>{&hud}));
    group.add(box(50, 30, 10, 10));
    EXPECT_EQ(group.width, 50) << "span 110..160";
    EXPECT_EQ(group.height, 40);
    EXPECT_EQ(group.add(a), a);
    EXPECT_EQ(group.length(), 2u) << "added once";
}

TEST(SpriteGroup, MovingFadingAndHidingPassOnToMembers) {
    SpriteGroup group(0, 0);
    auto a = group.add(box(10, 10, 20, 10));
    auto b = group.add(box(40, 10, 20, 10));
    group.setAlpha(0.5);
    a->setAlpha(0.2);
    group.setAlpha(1);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.4) << "by the ratio";
    EXPECT_DOUBLE_EQ(b->alpha(), 1);

    group.x = 5;  // a plain write reaches members at the next update
    group.update(0);
    EXPECT_EQ(a->x, 15);
    group.setX(-5);
    EXPECT_EQ(b->x, 35);
    group.visible = false;
    group.update(0);
    EXPECT_FALSE(a->visible);

    // Members span 5..55: the group's own x goes to (1280 - 50) / 2 and the members move with it.
    group.screenCenter(Axes::X);
    EXPECT_DOUBLE_EQ(group.x, 615);
    EXPECT_DOUBLE_EQ(a->x, 625);
    group.remove(b);
    EXPECT_DOUBLE_EQ(b->x, 40) << "back in its own coordinates";
}

TEST(SpriteGroup, AGroupAwayFromZeroPlacesLaterMembersFurtherRight) {
    // Each new glyph placed right of the last one's (already offset) x: the group's x adds again.
    SpriteGroup glyphs(30, 0);
    for (int i = 0; i < 3; ++i) {
        const auto& m = glyphs.members();
        glyphs.add(box(m.empty() ? 0 : m.back()->x + m.back()->width, 0, 10, 10));
    }
    EXPECT_EQ(glyphs.members()[0]->x, 30);
    EXPECT_EQ(glyphs.members()[1]->x, 70);
    EXPECT_EQ(glyphs.members()[2]->x, 110);
}

} // namespace
} // namespace flx
