/*
 * Moves and projects each camera's view and keeps the list of cameras. Once per step
 * CameraFrontEnd::update advances follow, flash, fade and shake. When drawing, beginDraw opens a
 * renderer layer per visible camera, quads go through drawQuad, and endDraw lays flash and fade on
 * top. A layer belongs to one renderer frame, so draws outside it are dropped. G::camera and the
 * default list hold raw pointers while the front end's list shares ownership, so reset and remove
 * update all three.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/G.h"
#include "engine/graphics/Object.h"
#include "engine/graphics/Renderer.h"

namespace flx {

CameraFrontEnd G::cameras;

namespace {
// The lerp at which following snaps: 1 at 60 updates per second, 0.5 at 120. The floor of 1 avoids
// a division by zero.
double snapLerp() { return 60.0 / std::max(G::updateFramerate, 1); }

// A colour's alpha scaled by a factor; colours given without alpha count as opaque.
uint32_t overlayColor(uint32_t color, double factor) {
    const int a = (color >> 24) ? static_cast<int>(color >> 24) : 255;
    const int scaled = static_cast<int>(std::clamp(a * factor, 0.0, 255.0));
    return (color & 0x00FFFFFF) | (static_cast<uint32_t>(scaled) << 24);
}
} // namespace

Camera::Camera(double nx, double ny, int w, int h, double z)
    : x(nx), y(ny), width(w > 0 ? w : G::width), height(h > 0 ? h : G::height), zoom(z == 0 ? 1 : z) {
    followLerp_ = snapLerp();
}

void Camera::setFollowLerp(double lerp) { followLerp_ = std::isfinite(lerp) ? std::clamp(lerp, 0.0, 1.0) : 1.0; }

void Camera::follow(std::shared_ptr<Object> newTarget, FollowStyle newStyle, std::optional<double> lerp) {
    target = std::move(newTarget);
    style = newStyle;
    setFollowLerp(lerp.value_or(snapLerp()));
    const double w = target ? target->width : 0;
    const double h = target ? target->height : 0;
    switch (style) {
    case FollowStyle::LOCKON:
        // The zone is the target's size, raised by a quarter of its height: a 20x40 target in a
        // 640x480 camera gives x 310, y 210.
        deadzone = Rect{(width - w) / 2, (height - h) / 2 - h * 0.25, w, h};
        break;
    case FollowStyle::PLATFORMER: {
        const double dw = width / 8.0, dh = height / 3.0;
        deadzone = Rect{(width - dw) / 2, (height - dh) / 2 - dh * 0.25, dw, dh};
        break;
    }
    case FollowStyle::TOPDOWN:
    case FollowStyle::TOPDOWN_TIGHT: {
        const double side = std::max(width, height) / (style == FollowStyle::TOPDOWN ? 4.0 : 8.0);
        deadzone = Rect{(width - side) / 2, (height - side) / 2, side, side};
        break;
    }
    case FollowStyle::NO_DEAD_ZONE:
        deadzone.reset();
        break;
    }
}

void Camera::focusOn(Point point) { scroll.set(point.x - width * 0.5, point.y - height * 0.5); }

void Camera::updateFollow() {
    if (!deadzone) {
        const Point mid = target->getMidpoint();
        focusOn({mid.x + targetOffset.x, mid.y + targetOffset.y});
    } else {
        // scrollTarget_ moves only as far as needed to keep the target inside the dead zone. With
        // a zone from 280 to 360 and a 20 px wide target at 400, a scroll target of 0 becomes 420
        // - 360 = 60. The max comes last, so a target larger than the zone is held by its right
        // and bottom edges.
        const double tx = target->x + targetOffset.x;
        const double ty = target->y + targetOffset.y;
        scrollTarget_.x = std::min(scrollTarget_.x, tx - deadzone->x);
        scrollTarget_.x = std::max(scrollTarget_.x, tx + target->width - deadzone->x - deadzone->width);
        scrollTarget_.y = std::min(scrollTarget_.y, ty - deadzone->y);
        scrollTarget_.y = std::max(scrollTarget_.y, ty + target->height - deadzone->y - deadzone->height);
    }
    if (followLerp_ >= snapLerp()) {
        scroll = scrollTarget_;
    } else {
        // Below the snap value this rate stays under 1, so the scroll closes in without
        // overshooting: lerp 0.25 at 120 updates per second closes half the gap each update.
        const double rate = followLerp_ * G::updateFramerate / 60.0;
        scroll.x += (scrollTarget_.x - scroll.x) * rate;
        scroll.y += (scrollTarget_.y - scroll.y) * rate;
    }
}

void Camera::flash(uint32_t color, double duration, std::function<void()> onComplete, bool force) {
    if (!force && flashAlpha_ > 0) return;
    flashColor_ = color;
    // A zero duration would divide by zero in updateFlash; this tiny one ends the flash on the
    // next ordinary step.
    flashDuration_ = duration > 0 ? duration : 0.000001;
    flashComplete_ = std::move(onComplete);
    flashAlpha_ = 1;
}

void Camera::fade(uint32_t color, double duration, bool fadeIn, std::function<void()> onComplete, bool force) {
    // fadeDuration_ marks a running fade rather than fadeAlpha_, which stays at 1 after a finished
    // fade-out.
    if (!force && fadeDuration_ > 0) return;
    fadeColor_ = color;
    fadeDuration_ = duration > 0 ? duration : 0.000001;
    fadeIn_ = fadeIn;
    fadeComplete_ = std::move(onComplete);
    fadeAlpha_ = fadeIn ? 0.999999 : 0.000001;
}

void Camera::shake(double intensity, double duration, std::function<void()> onComplete, bool force) {
    if (!force && shakeDuration_ > 0) return;
    shakeIntensity_ = intensity;
    shakeDuration_ = duration;
    shakeComplete_ = std::move(onComplete);
}

void Camera::stopFX() {
    stopFlash();
    stopFade();
    stopShake();
}

void Camera::stopFlash() {
    flashAlpha_ = 0;
    flashComplete_ = nullptr;
}

void Camera::stopFade() {
    fadeAlpha_ = 0;
    fadeDuration_ = 0;
    fadeComplete_ = nullptr;
}

void Camera::stopShake() {
    shakeDuration_ = 0;
    shakeOffset_ = {};
    shakeComplete_ = nullptr;
}

void Camera::update(double elapsed) {
    if (target) updateFollow();
    updateFlash(elapsed);
    updateFade(elapsed);
    updateShake(elapsed);
}

// Callbacks are taken out before they run: they may start a new effect on this camera.
void Camera::updateFlash(double elapsed) {
    if (flashAlpha_ <= 0) return;
    flashAlpha_ -= elapsed / flashDuration_;
    if (flashAlpha_ <= 0 && flashComplete_) std::exchange(flashComplete_, nullptr)();
}

void Camera::updateFade(double elapsed) {
    if (fadeDuration_ == 0) return;
    bool done;
    if (fadeIn_) {
        fadeAlpha_ -= elapsed / fadeDuration_;
        done = fadeAlpha_ <= 0;
        if (done) fadeAlpha_ = 0;
    } else {
        fadeAlpha_ += elapsed / fadeDuration_;
        done = fadeAlpha_ >= 1;
        if (done) fadeAlpha_ = 1;
    }
    if (!done) return;
    // Cleared before the callback so that an unforced fade started there is accepted and not wiped
    // afterwards.
    fadeDuration_ = 0;
    if (fadeComplete_) std::exchange(fadeComplete_, nullptr)();
}

void Camera::updateShake(double elapsed) {
    if (shakeDuration_ <= 0) return;
    shakeDuration_ -= elapsed;
    if (shakeDuration_ <= 0) {
        shakeOffset_ = {};
        if (shakeComplete_) std::exchange(shakeComplete_, nullptr)();
        return;
    }
    const double z = effectiveZoom();
    // Picked afresh each update rather than added up, so the view does not drift. Scaled by the
    // zoom because toScreen adds the offset after zooming.
    shakeOffset_.x = G::random.floating(-shakeIntensity_ * width, shakeIntensity_ * width) * z;
    shakeOffset_.y = G::random.floating(-shakeIntensity_ * height, shakeIntensity_ * height) * z;
}

Point Camera::toScreen(Point p) const {
    // Zoom keeps the centre fixed: in a 640 wide camera at x 0 with zoom 2 and no shake, 320 stays
    // at 320 and 400 lands at 480.
    const double z = effectiveZoom();
    return {x + shakeOffset_.x + (p.x - width * 0.5) * z + width * 0.5,
            y + shakeOffset_.y + (p.y - height * 0.5) * z + height * 0.5};
}

Renderer* Camera::layerRenderer() const {
    // The pointer is compared with G::renderer before frameSerial is called, so a renderer that
    // has been replaced is not dereferenced. A serial mismatch means the camera has no layer in
    // this frame.
    if (!renderer_ || renderer_ != G::renderer || layerSerial_ != renderer_->frameSerial()) return nullptr;
    return renderer_;
}

void Camera::drawQuad(const std::shared_ptr<Graphic>& graphic, const Point (&corners)[4], const Point (&texCoords)[4],
                      uint32_t argb, bool smooth) const {
    Renderer* renderer = layerRenderer();
    if (!renderer || (argb >> 24) == 0) return;
    Point screen[4];
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        screen[i] = toScreen(corners[i]);
        minX = std::min(minX, screen[i].x);
        maxX = std::max(maxX, screen[i].x);
        minY = std::min(minY, screen[i].y);
        maxY = std::max(maxY, screen[i].y);
    }
    if (maxX <= x || maxY <= y || minX >= x + width || minY >= y + height) return;
    renderer->drawQuad(layer_, graphic, screen, texCoords, argb, smooth);
}

void Camera::fill(uint32_t argb) const {
    if (Renderer* renderer = layerRenderer()) renderer->fillRect(layer_, {x, y, double(width), double(height)}, argb);
}

void Camera::beginDraw(Renderer& renderer) {
    renderer_ = &renderer;
    layerSerial_ = renderer.frameSerial();
    layer_ = renderer.addLayer({x, y, double(width), double(height)}, bgColor);
}

void Camera::drawFX() const {
    // The fade is drawn second, so it covers a running flash.
    if (flashAlpha_ > 0) fill(overlayColor(flashColor_, flashAlpha_));
    if (fadeAlpha_ > 0) fill(overlayColor(fadeColor_, fadeAlpha_));
}

void CameraFrontEnd::reset(std::shared_ptr<Camera> camera) {
    list.clear();
    if (!camera) camera = std::make_shared<Camera>();
    list.push_back(camera);
    G::camera = camera.get();
    Camera::defaultCameras = {camera.get()};
}

Camera* CameraFrontEnd::add(std::shared_ptr<Camera> camera, bool defaultDrawTarget) {
    if (!camera) return nullptr;
    list.push_back(camera);
    if (defaultDrawTarget) Camera::defaultCameras.push_back(camera.get());
    return camera.get();
}

void CameraFrontEnd::remove(Camera* camera) {
    // Erased from the raw-pointer list first, since dropping the shared pointer may destroy the
    // camera. G::camera falls back to the first one left, or null; the default list gets no
    // replacement.
    std::erase(Camera::defaultCameras, camera);
    std::erase_if(list, [camera](const auto& c) { return c.get() == camera; });
    if (G::camera == camera) G::camera = list.empty() ? nullptr : list.front().get();
}

void CameraFrontEnd::update(double elapsed) {
    // A callback may change the list: walk a copy.
    const auto cameras = list;
    // The copy also keeps a camera alive if a callback removes it; one added meanwhile waits for
    // the next update.
    for (const auto& c : cameras) {
        if (c->exists && c->active) c->update(elapsed);
    }
}

void CameraFrontEnd::beginDraw() {
    if (!G::renderer) return;
    G::renderer->beginFrame();
    for (const auto& c : list) {
        if (c->exists && c->visible) c->beginDraw(*G::renderer);
    }
}

void CameraFrontEnd::endDraw() {
    for (const auto& c : list) {
        if (c->exists && c->visible) c->drawFX();
    }
}

} // namespace flx
