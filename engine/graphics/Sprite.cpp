/*
 * Turns a picture cut into frames into one tinted quad per camera. The loading methods end in
 * setFrames, which drops the animations and, when there is a frame, selects the first and resets
 * size, hitbox and origin to it. Index -1 means nothing to show, so drawing stops early. draw
 * reaches drawFrame through drawOn for each existing, visible camera; changing the scale leaves
 * the hitbox alone until updateHitbox is called.
 */
#include "engine/graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"

namespace flx {

namespace {
// graphic() returns a reference, so a sprite without frames needs a null pointer that outlives the
// call.
const std::shared_ptr<Graphic> noGraphic;
} // namespace

Sprite::Sprite(double nx, double ny, const std::string& graphicId) : Object(nx, ny) {
    if (!graphicId.empty()) loadGraphic(graphicId);
}

Sprite& Sprite::loadGraphic(const std::string& id, bool animated, int w, int h) {
    return loadGraphic(Graphic::fromAsset(id), animated, w, h);
}

Sprite& Sprite::loadGraphic(std::shared_ptr<Graphic> graphic, bool animated, int w, int h) {
    if (!graphic) {
        setFrames(nullptr);
        return *this;
    }
    if (!animated) {
        setFrames(FrameCollection::whole(std::move(graphic)));
        return *this;
    }
    // Cells default to squares of the shorter side: a 128x32 strip gives 32x32. Both sizes are
    // read before the graphic is moved from.
    if (w <= 0) w = std::min(graphic->height(), graphic->width());
    if (h <= 0) h = std::min(w, graphic->height());
    setFrames(FrameCollection::fromCells(std::move(graphic), w, h));
    return *this;
}

Sprite& Sprite::makeGraphic(int w, int h, uint32_t argb) {
    setFrames(FrameCollection::whole(Graphic::solid(w, h, argb)));
    return *this;
}

const std::shared_ptr<Graphic>& Sprite::graphic() const { return frames_ ? frames_->graphic() : noGraphic; }

void Sprite::setFrames(std::shared_ptr<FrameCollection> frames) {
    animation.destroyAnimations();
    frames_ = std::move(frames);
    frameIndex_ = -1;
    if (!frames_ || frames_->frames.empty()) return;
    frameIndex_ = 0;
    resetHelpers();
}

// An index out of range keeps the current frame. Hitbox and origin stay as they were, even when
// the new frame differs in size.
void Sprite::setFrameIndex(int index) {
    if (!frames_ || index < 0 || index >= frames_->size()) return;
    frameIndex_ = index;
    frameWidth = static_cast<int>(frames_->frames[static_cast<size_t>(index)].sourceSize.x);
    frameHeight = static_cast<int>(frames_->frames[static_cast<size_t>(index)].sourceSize.y);
}

// Looked up each time: the collection's frame list may be edited while sprites show it.
const Frame* Sprite::frame() const {
    if (!frames_ || frameIndex_ < 0 || frameIndex_ >= frames_->size()) return nullptr;
    return &frames_->frames[static_cast<size_t>(frameIndex_)];
}

int Sprite::numFrames() const { return frames_ ? frames_->size() : 0; }

void Sprite::resetHelpers() {
    const Frame* shown = frame();
    if (!shown) return;
    frameWidth = static_cast<int>(shown->sourceSize.x);
    frameHeight = static_cast<int>(shown->sourceSize.y);
    width = frameWidth;
    height = frameHeight;
    centerOrigin();
}

// NaN is caught first because clamp would let it through; it hides the sprite.
void Sprite::setAlpha(double value) { alpha_ = std::clamp(std::isnan(value) ? 0.0 : value, 0.0, 1.0); }

void Sprite::setColor(uint32_t argb) { color_ = argb | 0xFF000000; }

// A side of 0 or less follows the other one: a 100x50 frame with (200, 0) gets scale 2 on both
// axes.
void Sprite::setGraphicSize(double w, double h) {
    if ((w <= 0 && h <= 0) || frameWidth <= 0 || frameHeight <= 0) return;
    scale.set(w / frameWidth, h / frameHeight);
    if (w <= 0) scale.x = scale.y;
    if (h <= 0) scale.y = scale.x;
}

// The offset puts the scaled picture over the hitbox: a 100-wide frame at scale 2 gets width 200
// and offset -50, so its left edge is drawn at x. This relies on the centred origin.
void Sprite::updateHitbox() {
    width = std::abs(scale.x) * frameWidth;
    height = std::abs(scale.y) * frameHeight;
    offset.set(-0.5 * (width - frameWidth), -0.5 * (height - frameHeight));
    centerOrigin();
}

void Sprite::centerOffsets(bool adjustPosition) {
    offset.set((frameWidth - width) * 0.5, (frameHeight - height) * 0.5);
    if (adjustPosition) {
        x += offset.x;
        y += offset.y;
    }
}

void Sprite::centerOrigin() { origin.set(frameWidth * 0.5, frameHeight * 0.5); }

Point Sprite::getGraphicMidpoint() const { return {x + frameWidth * 0.5, y + frameHeight * 0.5}; }

void Sprite::update(double elapsed) {
    Object::update(elapsed);
    animation.update(elapsed);
}

void Sprite::draw() {
    if (!frame() || alpha_ <= 0) return;
    for (Camera* camera : drawCameras()) {
        if (camera && camera->exists && camera->visible) drawOn(*camera);
    }
}

void Sprite::drawOn(Camera& camera) {
    if (const Frame* shown = frame()) drawFrame(camera, graphic(), *shown);
}

void Sprite::drawFrame(Camera& camera, const std::shared_ptr<Graphic>& graphic, const Frame& frame) const {
    if (!graphic) return;
    const Animation* current = animation.curAnim();
    // Two flips cancel out, so a flipped sprite shows a flipped animation unmirrored.
    const bool fx = flipX != (current && current->flipX);
    const bool fy = flipY != (current && current->flipY);

    // The picture's corners inside its untrimmed box: top-left, top-right, bottom-right, bottom-left.
    const double left = frame.offset.x, top = frame.offset.y;
    const double right = left + frame.shownWidth(), bottom = top + frame.shownHeight();
    Point corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};

    const Rect& r = frame.region;
    const Point tl{r.x, r.y}, tr{r.x + r.width, r.y}, br{r.x + r.width, r.y + r.height}, bl{r.x, r.y + r.height};
    // A rotated frame is stored turned a quarter clockwise: its shown top-left is the stored top-right.
    const Point texCoords[4] = {frame.rotated ? tr : tl, frame.rotated ? br : tr, frame.rotated ? bl : br,
                                frame.rotated ? tl : bl};

    const double screenX = x - camera.scroll.x * scrollFactor.x - offset.x + origin.x;
    const double screenY = y - camera.scroll.y * scrollFactor.y - offset.y + origin.y;
    // Whole turns use exactly 1 and 0, as sin of a converted 360 degrees is not quite zero.
    const bool turned = std::fmod(angle, 360.0) != 0;
    const double radians = angle * std::numbers::pi / 180.0;
    const double c = turned ? std::cos(radians) : 1, s = turned ? std::sin(radians) : 0;
    for (Point& p : corners) {
        // Mirrors within the untrimmed box: with a source width of 100, a picture spanning 10 to
        // 40 moves to 60 to 90. Scaling and then turning about the origin follow.
        if (fx) p.x = frame.sourceSize.x - p.x;
        if (fy) p.y = frame.sourceSize.y - p.y;
        const double qx = (p.x - origin.x) * scale.x;
        const double qy = (p.y - origin.y) * scale.y;
        p = {qx * c - qy * s + screenX, qx * s + qy * c + screenY};
    }
    const uint32_t tint = drawTint();
    // Replaces the tint's own alpha byte; 0.5 becomes 128.
    const uint32_t a = static_cast<uint32_t>(std::lround(alpha_ * 255.0));
    camera.drawQuad(graphic, corners, texCoords, (tint & 0x00FFFFFF) | (a << 24), antialiasing);
}

void Sprite::destroy() {
    animation.destroyAnimations();
    frames_.reset();
    frameIndex_ = -1;
    Object::destroy();
}

} // namespace flx
