#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Basic.h"
#include "engine/core/Point.h"

namespace flx {

class Graphic;
class Object;
class Renderer;

enum class FollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, NO_DEAD_ZONE };

// A view of the world placed in the window: scrolls, zooms about its centre, follows a target and
// shows flash, fade and shake effects. Objects draw into the cameras they name.
class Camera {
public:
    // A size of 0 takes the game's size; a zoom of 0 means 1.
    Camera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);
    virtual ~Camera() = default;

    double x = 0;  // placement in the window, game pixels
    double y = 0;
    int width = 0;
    int height = 0;
    double zoom = 1;  // 0 counts as 1
    Point scroll;
    uint32_t bgColor = 0xFF000000;  // ARGB; alpha 0 makes a transparent (HUD) camera
    bool exists = true;
    bool active = true;   // false: not updated
    bool visible = true;  // false: not drawn

    // Follow target (nullptr: none) and how the scroll reaches it.
    std::shared_ptr<Object> target;
    FollowStyle style = FollowStyle::LOCKON;
    Point targetOffset;
    std::optional<Rect> deadzone;

    // The fraction of the gap to the target closed per update, scaled by updateFramerate / 60;
    // at 60 / updateFramerate or more the scroll snaps. Stored clamped to [0, 1] (non-finite: 1).
    double followLerp() const { return followLerp_; }
    void setFollowLerp(double lerp);

    // Starts following; the lerp defaults to 60 / updateFramerate (a snap).
    void follow(std::shared_ptr<Object> target, FollowStyle style = FollowStyle::LOCKON,
                std::optional<double> lerp = std::nullopt);
    // Centres the view on a world point.
    void focusOn(Point point);

    // A full-camera colour that fades from opaque to clear; ignored while one runs unless forced.
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, std::function<void()> onComplete = {},
               bool force = false);
    // A colour that covers the camera over the duration (or uncovers it with fadeIn) and stays when
    // done; ignored while one runs unless forced.
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = {}, bool force = false);
    // Jolts the view by up to intensity x size each update.
    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = {},
               bool force = true);
    void stopFX();
    void stopFlash();
    void stopFade();
    void stopShake();

    double flashAlpha() const { return flashAlpha_; }
    double fadeAlpha() const { return fadeAlpha_; }

    // Follow, flash, fade and shake, once per engine step.
    virtual void update(double elapsed);

    // Camera space (pre-zoom, scroll already taken off) -> window pixels.
    Point toScreen(Point cameraPoint) const;
    double effectiveZoom() const { return zoom == 0 ? 1 : zoom; }

    // Drawing, for objects: corners in camera space (see toScreen), texture corners in pixels.
    // Quads wholly outside the viewport are dropped.
    void drawQuad(const std::shared_ptr<Graphic>& graphic, const Point (&corners)[4], const Point (&texCoords)[4],
                  uint32_t argb, bool smooth) const;
    // Covers the whole camera with a colour.
    void fill(uint32_t argb) const;

    // Opens this camera's layer of the frame (CameraFrontEnd::beginDraw).
    void beginDraw(Renderer& renderer);
    // Draws the flash and fade over what the frame put on this camera.
    void drawFX() const;

    // Where objects without cameras of their own draw: the base object's list, owned below the
    // graphics module so that the base never needs the camera's definition.
    static inline std::vector<Camera*>& defaultCameras = Basic::defaultCameras;

private:
    void updateFollow();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void updateShake(double elapsed);
    Renderer* layerRenderer() const;

    double followLerp_ = 1;
    Point scrollTarget_;

    uint32_t flashColor_ = 0;
    double flashDuration_ = 0;
    double flashAlpha_ = 0;
    std::function<void()> flashComplete_;

    uint32_t fadeColor_ = 0;
    double fadeDuration_ = 0;
    double fadeAlpha_ = 0;
    bool fadeIn_ = false;
    std::function<void()> fadeComplete_;

    double shakeIntensity_ = 0;
    double shakeDuration_ = 0;
    Point shakeOffset_;
    std::function<void()> shakeComplete_;

    Renderer* renderer_ = nullptr;
    uint64_t layerSerial_ = 0;
    int layer_ = -1;
};

// The game's camera list: composited in list order.
class CameraFrontEnd {
public:
    std::vector<std::shared_ptr<Camera>> list;

    // Removes every camera; the given one (or a new full-size camera) becomes G::camera and the default.
    void reset(std::shared_ptr<Camera> camera = nullptr);
    // Appends a camera; it becomes a default draw target only when asked.
    Camera* add(std::shared_ptr<Camera> camera, bool defaultDrawTarget = false);
    void remove(Camera* camera);
    // Follow, lerp, flash and fade, once per engine step after the state's update.
    void update(double elapsed);
    // Starts the renderer's frame and opens one layer per camera, in list order.
    void beginDraw();
    // Draws the camera effects; the renderer composites the layers when it presents.
    void endDraw();
};

} // namespace flx
