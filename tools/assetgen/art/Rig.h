#pragma once

#include <cairo.h>

#include "art/Paint.h"

namespace assetgen {

// A cartoon figure built from a few parts (legs, body, arms, head, hair) whose placement a Pose
// sets; Looks give the same rig different characters. Units are pixels at scale 1, the origin is
// the ground point between the feet, and the figure faces +x before any mirroring.
class Rig {
public:
    enum class Hair { Spiky, Long, Antennae, Headband, Bob };
    enum class Mouth { Smile, Open, Wide, Oh, Frown, Grit };
    enum class Eyes { Open, Happy, Wince, Worried, Dead, Shades };

    struct Look {
        paint::Color skin, hair, top, topTrim, bottom, shoes, eye;
        Hair hair_ = Hair::Spiky;
        double height = 300;     // crown to sole when standing straight
        double headRatio = 0.34; // head diameter as a share of height
        bool mic = true;
        bool dress = false; // skirt over the legs
        bool stars = false; // star print on the top
        bool shades = false;
        double outline = 6;
    };

    struct Arm {
        double shoulder = 0.15; // radians from straight down, positive swings forward
        double elbow = 0.3;     // bend of the forearm relative to the upper arm
    };

    struct Pose {
        double crouch = 0;   // 0 standing .. 1 deep squat
        double lean = 0;     // shoulders ahead of the hips (px, +forward)
        double lift = 0;     // whole body raised (px)
        double stretch = 1;  // vertical scale of the body (reaching up > 1)
        double headTilt = 0; // radians, + nods forward
        double headLift = 0; // head raised from the neck (px)
        double bodyTilt = 0; // whole body rotation about the feet (radians, + forward)
        double spread = 0.5; // feet apart as a share of body width
        Arm front, back;
        Mouth mouth = Mouth::Smile;
        Eyes eyes = Eyes::Open;
        double hairSwing = 0; // -1 .. 1, hair blown back (-) or forward (+)
        double tint = 0;      // 0 .. 1 towards a cold, faded miss colour
        double grey = 0;      // 0 .. 1 towards a washed-out grey (defeat)
        double glow = 0;      // 0 .. 1 bright rim (revival)
        bool sweat = false;
    };

    explicit Rig(Look look) : look_(look) {}
    const Look& look() const { return look_; }

    // Draws the figure with its feet at (x, y); mirrored when facingLeft.
    void draw(cairo_t* cr, const Pose& pose, double x, double y, double scale, bool facingLeft) const;

    // Just the head (icons), centred on (cx, cy) with the given radius, facing +x.
    void drawHead(cairo_t* cr, const Pose& pose, double cx, double cy, double radius) const;

private:
    paint::Color shade(const paint::Color& c, const Pose& pose) const;
    void drawLimb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double width,
                  const paint::Color& color) const;
    void drawArm(cairo_t* cr, const Pose& pose, const Arm& arm, double sx, double sy, bool front) const;
    void drawLegs(cairo_t* cr, const Pose& pose, double hipY) const;
    void drawBody(cairo_t* cr, const Pose& pose, double hipY, double shoulderY) const;
    void drawHair(cairo_t* cr, const Pose& pose, double r, bool behind) const;
    void drawFace(cairo_t* cr, const Pose& pose, double r) const;

    Look look_;
};

} // namespace assetgen
