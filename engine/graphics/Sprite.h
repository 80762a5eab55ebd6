#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/AnimationController.h"
#include "engine/graphics/Frame.h"
#include "engine/graphics/Object.h"

namespace flx {

class Camera;
class FrameCollection;
class Graphic;
class Shader;

// An object that shows a picture: a whole image, cells of an image, an atlas frame or a solid
// rectangle, placed by offset, turned and scaled about its origin, flipped, tinted and faded.
//
// Drawing: the frame sits inside its untrimmed box, is flipped within that box, moved by -origin,
// scaled, turned by `angle` degrees, moved back by origin and placed at
// (x - scroll x scrollFactor - offset); the camera then applies its zoom about its centre.
class Sprite : public Object {
public:
    explicit Sprite(double x = 0, double y = 0, const std::string& graphicId = "");

    // A whole image; with `animated`, cells of frameWidth x frameHeight (0: a square cell as high as
    // the image, or the image's height) numbered row by row from 0. A missing image leaves the
    // sprite without frames: it draws nothing.
    Sprite& loadGraphic(const std::string& id, bool animated = false, int frameWidth = 0, int frameHeight = 0);
    Sprite& loadGraphic(std::shared_ptr<Graphic> graphic, bool animated = false, int frameWidth = 0,
                        int frameHeight = 0);
    // A solid rectangle of one colour.
    Sprite& makeGraphic(int width, int height, uint32_t argb = 0xFFFFFFFF);

    const std::shared_ptr<FrameCollection>& frames() const { return frames_; }
    // Forgets every animation, shows frame 0 and sizes the hit box and origin to it.
    void setFrames(std::shared_ptr<FrameCollection> frames);
    const std::shared_ptr<Graphic>& graphic() const;
    // The frame shown (nullptr without frames).
    const Frame* frame() const;
    int frameIndex() const { return frameIndex_; }
    // Shows a frame of the collection; frameWidth/frameHeight follow, nothing else does.
    void setFrameIndex(int index);
    int numFrames() const;

    // Untrimmed size of the frame shown.
    int frameWidth = 0;
    int frameHeight = 0;

    Point scale{1, 1};
    Point offset;
    Point origin;
    double angle = 0;  // degrees, clockwise
    bool flipX = false;
    bool flipY = false;
    bool antialiasing = false;
    // A fragment program to draw with; the renderer does not run programs yet.
    std::shared_ptr<Shader> shader;

    double alpha() const { return alpha_; }
    // Clamped to [0, 1].
    virtual void setAlpha(double value);
    // A multiplicative tint (RGB of an ARGB colour; white shows the picture as it is).
    uint32_t color() const { return color_; }
    virtual void setColor(uint32_t argb);

    AnimationController animation{*this};

    // Scales the picture to w x h pixels; a size <= 0 keeps the aspect from the other one.
    void setGraphicSize(double width = 0, double height = 0);
    // Hit box = scaled frame size; offset keeps the picture centred on it; origin = frame centre.
    void updateHitbox();
    // offset = ((frameWidth - width) / 2, (frameHeight - height) / 2); optionally moves x/y by it.
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    // Centre of the unscaled frame at the sprite's position.
    Point getGraphicMidpoint() const;

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

protected:
    // Draws the sprite on one camera (Bar and Text add to it).
    virtual void drawOn(Camera& camera);
    // Draws a frame of a graphic with this sprite's placement, flip, scale, angle and colour.
    void drawFrame(Camera& camera, const std::shared_ptr<Graphic>& graphic, const Frame& frame) const;
    // The colour that multiplies the picture when drawing.
    virtual uint32_t drawTint() const { return color_; }
    // frameWidth/frameHeight, hit box and origin from the frame shown.
    void resetHelpers();

    double alpha_ = 1;
    uint32_t color_ = 0xFFFFFFFF;

private:
    std::shared_ptr<FrameCollection> frames_;
    int frameIndex_ = -1;
};

} // namespace flx
