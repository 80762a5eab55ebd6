#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <type_traits>

#include "engine/core/Group.h"
#include "engine/graphics/Sprite.h"

namespace flx {

// A group that is itself a positioned sprite: members are placed relative to it. On add a member is
// moved by the group's position, its alpha multiplied by the group's, and it takes the group's scroll
// factor and cameras. Moving the group (x, y), fading it (alpha) or changing its scroll factor,
// visibility or activity passes the change on to every member. width and height span the members.
//
// x, y, visible, active, scrollFactor and cameras are plain fields: a change is passed on at the group's next
// update, draw, add or screenCenter, or at once through setX / setY / setPosition.
template <class T>
class TypedSpriteGroup : public Sprite {
    static_assert(std::is_base_of_v<Sprite, T>, "sprite group members must be sprites");

public:
    using Member = std::shared_ptr<T>;

    explicit TypedSpriteGroup(double nx = 0, double ny = 0) : Sprite(nx, ny) { remember(); }

    TypedGroup<T> group;

    std::vector<Member>& members() { return group.members; }
    std::size_t length() const { return group.length(); }

    Member add(Member sprite) {
        sync();
        if (!sprite || group.contains(sprite)) return sprite;
        prepare(*sprite);
        group.add(sprite);
        updateSpan();
        return sprite;
    }

    Member insert(std::size_t position, Member sprite) {
        sync();
        if (!sprite || group.contains(sprite)) return sprite;
        prepare(*sprite);
        group.insert(position, sprite);
        updateSpan();
        return sprite;
    }

    // Takes the member out, back in world coordinates of its own.
    Member remove(const Member& sprite, bool splice = false) {
        sync();
        if (!group.contains(sprite)) return nullptr;
        sprite->x -= x;
        sprite->y -= y;
        sprite->cameras.clear();
        group.remove(sprite, splice);
        updateSpan();
        return sprite;
    }

    void clear() {
        group.clear();
        updateSpan();
    }

    template <class F>
    void forEach(F&& fn) {
        group.forEach(fn);
    }
    template <class F>
    void forEachAlive(F&& fn) {
        group.forEachAlive(fn);
    }

    void setX(double value) {
        sync();
        x = value;
        sync();
    }
    void setY(double value) {
        sync();
        y = value;
        sync();
    }
    void setPosition(double nx = 0, double ny = 0) {
        sync();
        x = nx;
        y = ny;
        sync();
    }

    // Members' alpha follows by the same ratio (from 0 they take the new alpha).
    void setAlpha(double value) override {
        const double old = alpha_;
        Sprite::setAlpha(value);
        group.forEach([&](const Member& m) {
            m->setAlpha(old > 0 ? m->alpha() * (alpha_ / old) : alpha_);
        });
    }

    void setColor(uint32_t argb) override {
        Sprite::setColor(argb);
        group.forEach([argb](const Member& m) { m->setColor(argb); });
    }

    void screenCenter(Axes axes = Axes::XY) override {
        sync();
        Object::screenCenter(axes);
        sync();
    }

    // Members first, then the group's own motion (which carries the members along).
    void update(double elapsed) override {
        sync();
        group.update(elapsed);
        Sprite::update(elapsed);
        sync();
    }

    void draw() override {
        sync();
        group.cameras = cameras;
        group.draw();
    }

    void kill() override {
        group.kill();
        Sprite::kill();
    }

    void revive() override {
        group.revive();
        Sprite::revive();
    }

    void destroy() override {
        group.destroy();
        Sprite::destroy();
    }

    // Passes on the changes made to the plain fields since the last call, and refreshes the span.
    void sync() {
        const double dx = x - lastX_, dy = y - lastY_;
        if (dx != 0 || dy != 0) {
            group.forEach([&](const Member& m) {
                m->x += dx;
                m->y += dy;
            });
        }
        if (visible != lastVisible_) group.forEach([&](const Member& m) { m->visible = visible; });
        if (active != lastActive_) group.forEach([&](const Member& m) { m->active = active; });
        if (!(scrollFactor == lastScrollFactor_)) group.forEach([&](const Member& m) { m->scrollFactor = scrollFactor; });
        if (cameras != lastCameras_) group.forEach([&](const Member& m) { m->cameras = cameras; });
        remember();
        updateSpan();
    }

private:
    void prepare(T& sprite) {
        sprite.x += x;
        sprite.y += y;
        sprite.setAlpha(sprite.alpha() * alpha_);
        sprite.scrollFactor = scrollFactor;
        sprite.cameras = cameras;
    }

    void remember() {
        lastX_ = x;
        lastY_ = y;
        lastVisible_ = visible;
        lastActive_ = active;
        lastScrollFactor_ = scrollFactor;
        lastCameras_ = cameras;
    }

    void updateSpan() {
        double minX = std::numeric_limits<double>::infinity(), maxX = -minX;
        double minY = minX, maxY = -minX;
        for (const Member& m : group.members) {
            if (!m) continue;
            minX = std::min(minX, m->x);
            maxX = std::max(maxX, m->x + m->width);
            minY = std::min(minY, m->y);
            maxY = std::max(maxY, m->y + m->height);
        }
        width = maxX >= minX ? maxX - minX : 0;
        height = maxY >= minY ? maxY - minY : 0;
    }

    double lastX_ = 0;
    double lastY_ = 0;
    bool lastVisible_ = true;
    bool lastActive_ = true;
    Point lastScrollFactor_{1, 1};
    std::vector<Camera*> lastCameras_;
};

using SpriteGroup = TypedSpriteGroup<Sprite>;

} // namespace flx
