/*
 * Draws a posed cartoon figure with cairo as overlapping outlined parts. draw turns the pose into
 * hip, shoulder and head positions, then paints from the far arm to the near one, so later parts
 * cover the joints of earlier ones. drawHead also works alone and sets up the local frame that
 * drawHair and drawFace depend on. Clothing, skin and hair colours pass through shade, so a pose
 * recolours them together.
 */
#include "art/Rig.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

using paint::Color;

namespace {

const Color kMissTint = Color::hex(0x6b74d6);

struct Point {
    double x, y;
};

// Angle 0 points straight down because y grows downward, and positive angles swing towards +x. A
// length of 45 gives (x, y + 45) at angle 0 and (x + 45, y) at a quarter turn.
Point along(Point from, double angle, double length) {
    return {from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
}

} // namespace

// Order matters: the grey is computed from the already tinted colour, and the glow brightens the
// result last. The factors cap each effect, so a tint of 1 is mixed in at only 0.45 and a grey of
// 1 at 0.75.
Color Rig::shade(const Color& c, const Pose& pose) const {
    Color out = c.mix(kMissTint, 0.45 * pose.tint);
    const double luma = 0.3 * out.r + 0.59 * out.g + 0.11 * out.b;
    out = out.mix({luma, luma, luma, out.a}, 0.75 * pose.grey);
    return out.lighter(0.55 * pose.glow);
}

// Strokes one path twice, ink first and colour on top, so look_.outline shows on each side. With
// width 22.5 and outline 6 the ink is 34.5 wide.
void Rig::drawLimb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
                   double width, const Color& color) const {
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    };
    path();
    paint::source(cr, paint::kInk);
    cairo_set_line_width(cr, width + 2 * look_.outline);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the second pass has to build it again.
    path();
    paint::source(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Rig::drawArm(cairo_t* cr, const Pose& pose, const Arm& arm, double sx, double sy, bool front) const {
    const double h = look_.height;
    const Point shoulder{sx, sy};
    const Point elbow = along(shoulder, arm.shoulder, h * 0.15);
    // The elbow bend adds to the shoulder angle: the default 0.15 and 0.3 put the forearm at 0.45
    // radians from straight down.
    const Point hand = along(elbow, arm.shoulder + arm.elbow, h * 0.14);
    const Color sleeve = shade(front ? look_.top : look_.top.darker(0.18), pose);
    const Color skin = shade(front ? look_.skin : look_.skin.darker(0.15), pose);
    const double w = h * 0.075;
    // Sleeve down to the elbow, bare forearm after it.
    drawLimb(cr, shoulder.x, shoulder.y, elbow.x, elbow.y, hand.x, hand.y, w, skin);
    // Passing the shoulder twice reduces drawLimb to one straight segment. It must follow the skin
    // limb, which runs the whole arm, and the extra width hides that limb's ink: 37.9 against 34.5
    // at height 300 and outline 6.
    drawLimb(cr, shoulder.x, shoulder.y, shoulder.x, shoulder.y, elbow.x, elbow.y, w * 1.15, sleeve);
    paint::ellipse(cr, hand.x, hand.y, w * 0.62, w * 0.62);
    paint::fillOutline(cr, skin, look_.outline);

    if (front && look_.mic) {
        const double angle = arm.shoulder + arm.elbow; // the mic carries on the line of the forearm
        const Point top = along(hand, angle, h * 0.085);
        cairo_new_path(cr);
        cairo_move_to(cr, hand.x, hand.y);
        cairo_line_to(cr, top.x, top.y);
        paint::source(cr, paint::kInk);
        cairo_set_line_width(cr, h * 0.03 + look_.outline);
        cairo_stroke(cr);
        paint::ellipse(cr, top.x, top.y, h * 0.045, h * 0.045);
        paint::fillOutline(cr, shade(Color::hex(0x5a5f70), pose), look_.outline * 0.8);
        paint::ellipse(cr, top.x - h * 0.012, top.y - h * 0.012, h * 0.013, h * 0.013);
        paint::source(cr, paint::kWhite.withAlpha(0.7));
        cairo_fill(cr);
    }
}

// The feet stay on the ground line y = 0 and hipY is negative. Leg length is not preserved: hip
// and foot are placed first and the knee is fitted between them.
void Rig::drawLegs(cairo_t* cr, const Pose& pose, double hipY) const {
    const double h = look_.height;
    const double bodyW = h * 0.26;
    const double legW = h * 0.09;
    const double legLength = h * 0.36;
    for (int side = 0; side < 2; ++side) { // back leg first
        const double sign = side == 0 ? -1 : 1;
        const double hipX = sign * bodyW * 0.2;
        const double footX = sign * bodyW * (0.25 + 0.6 * pose.spread);
        // The push has the same sign for both legs, so both knees bend towards +x. At height 300
        // it is 5.4 past the midpoint when standing and 54 in a full crouch.
        const double kneeX = (hipX + footX) / 2 + legLength * (0.05 + 0.45 * pose.crouch);
        const double kneeY = (hipY - 8) / 2;
        const Color pants = shade(side == 0 ? look_.bottom.darker(0.2) : look_.bottom, pose);
        drawLimb(cr, hipX, hipY, kneeX, kneeY, footX, -legW * 0.45, legW, pants);
        paint::roundedRect(cr, footX - legW * 0.55, -legW * 0.55, legW * 1.6, legW * 0.65, legW * 0.3);
        paint::fillOutline(cr, shade(side == 0 ? look_.shoes.darker(0.2) : look_.shoes, pose), look_.outline);
        // The sole ends at the ground line, and its white skips shade, so tint, grey and glow
        // leave it alone.
        cairo_rectangle(cr, footX - legW * 0.5, -legW * 0.12, legW * 1.5, legW * 0.12);
        paint::source(cr, paint::kWhite.withAlpha(0.8));
        cairo_fill(cr);
    }
}

// The hip edge stays centred on x = 0 and only the shoulder end moves with lean, so the torso
// slants without sliding off the legs.
void Rig::drawBody(cairo_t* cr, const Pose& pose, double hipY, double shoulderY) const {
    const double h = look_.height;
    const double top = h * 0.13, bottom = h * 0.11;
    const double lx = pose.lean;
    cairo_new_path(cr);
    cairo_move_to(cr, -bottom, hipY + h * 0.02);
    cairo_curve_to(cr, -bottom * 1.1, (hipY + shoulderY) / 2, lx - top * 1.1, shoulderY + h * 0.05, lx - top,
                   shoulderY);
    cairo_curve_to(cr, lx - top * 0.4, shoulderY - h * 0.03, lx + top * 0.4, shoulderY - h * 0.03, lx + top,
                   shoulderY);
    cairo_curve_to(cr, lx + top * 1.1, shoulderY + h * 0.05, bottom * 1.1, (hipY + shoulderY) / 2, bottom,
                   hipY + h * 0.02);
    cairo_close_path(cr);
    // The contour is kept to clip the trim once the fill is painted. This method owns the copy and
    // must destroy it.
    cairo_path_t* outline = cairo_copy_path(cr);
    paint::fillOutline(cr, shade(look_.top, pose), look_.outline);

    // Trim: a band across the chest and a hem, or a star print.
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    const Color trim = shade(look_.topTrim, pose);
    if (look_.stars) {
        for (int i = 0; i < 5; ++i) {
            // At height 300 without lean the stars sit at x = -30, -9, 0, 21 and 30, in rows 0.25,
            // 0.39 and 0.53 of the way from shoulder to hip.
            const double sx = lx * 0.6 + (i - 2) * h * 0.05 + (i % 2) * h * 0.02;
            const double sy = shoulderY + (hipY - shoulderY) * (0.25 + 0.14 * (i % 3));
            paint::star(cr, sx, sy, h * 0.022, h * 0.009, 5, i * 0.3);
            paint::source(cr, trim);
            cairo_fill(cr);
        }
    } else {
        cairo_rectangle(cr, -h, shoulderY + (hipY - shoulderY) * 0.36, 2 * h, h * 0.035);
        paint::source(cr, trim);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, -h, hipY - h * 0.035, 2 * h, h * 0.06);
    paint::source(cr, trim.darker(0.15));
    cairo_fill(cr);
    // The clip must be lifted before the skirt, which flares past the torso: 75 to each side at
    // its foot against 33 at the hip for height 300.
    cairo_restore(cr);
    cairo_path_destroy(outline);

    if (look_.dress) {
        const double w = h * 0.2;
        cairo_new_path(cr);
        cairo_move_to(cr, -bottom, hipY - h * 0.04);
        cairo_line_to(cr, bottom, hipY - h * 0.04);
        cairo_curve_to(cr, w, hipY + h * 0.05, w * 1.2, hipY + h * 0.12, w * 1.25, hipY + h * 0.15);
        cairo_curve_to(cr, w * 0.5, hipY + h * 0.18, -w * 0.5, hipY + h * 0.18, -w * 1.25, hipY + h * 0.15);
        cairo_curve_to(cr, -w * 1.2, hipY + h * 0.12, -w, hipY + h * 0.05, -bottom, hipY - h * 0.04);
        cairo_close_path(cr);
        paint::fillOutline(cr, shade(look_.topTrim, pose), look_.outline);
    }
}

// drawHead calls this twice, with behind set before the skull and without it after the face.
// Coordinates are relative to the head centre. A positive hairSwing shifts the moving parts
// towards -x.
void Rig::drawHair(cairo_t* cr, const Pose& pose, double r, bool behind) const {
    const Color hair = shade(look_.hair, pose);
    const double swing = pose.hairSwing;
    switch (look_.hair_) {
    case Hair::Spiky:
    case Hair::Headband: {
        if (behind) {
            cairo_new_path(cr);
            const int spikes = 6;
            // Thirteen points alternate between roots at 0.92 r and six tips at about 1.4 r. Only
            // the tips take the swing, so the roots stay on the skull. The first cairo_line_to
            // acts as a move because the path is empty.
            for (int i = 0; i <= spikes * 2; ++i) {
                const double t = double(i) / (spikes * 2);
                const double angle = M_PI * (0.95 + 0.95 * t); // from the back, over the top, to the front
                const double radius = (i % 2 == 0) ? r * 0.92 : r * (1.42 - 0.12 * std::abs(t - 0.4));
                const double lean = (i % 2 == 0) ? 0 : -swing * r * 0.25;
                cairo_line_to(cr, radius * std::cos(angle) + lean, radius * std::sin(angle) - r * 0.05);
            }
            cairo_line_to(cr, r * 0.2, -r * 0.2);
            cairo_line_to(cr, -r * 0.6, r * 0.3);
            cairo_close_path(cr);
            paint::fillOutline(cr, hair, look_.outline);
        } else {
            cairo_new_path(cr); // fringe
            cairo_move_to(cr, -r * 0.35, -r * 0.85);
            cairo_line_to(cr, r * 0.95 - swing * r * 0.1, -r * 0.55);
            cairo_line_to(cr, r * 0.52, -r * 0.42);
            cairo_line_to(cr, r * 0.62, -r * 0.18);
            cairo_line_to(cr, r * 0.25, -r * 0.4);
            cairo_line_to(cr, r * 0.05, -r * 0.15);
            cairo_line_to(cr, -r * 0.2, -r * 0.45);
            cairo_close_path(cr);
            paint::fillOutline(cr, hair, look_.outline);
            if (look_.hair_ == Hair::Headband) {
                cairo_new_path(cr);
                // Ink then colour, as in drawLimb, but the outline is added once, so half of it
                // shows along each edge of the band.
                cairo_arc(cr, 0, 0, r * 0.98, M_PI * 1.12, M_PI * 1.85);
                paint::source(cr, paint::kInk);
                cairo_set_line_width(cr, r * 0.24 + look_.outline);
                cairo_stroke(cr);
                cairo_arc(cr, 0, 0, r * 0.98, M_PI * 1.12, M_PI * 1.85);
                paint::source(cr, shade(look_.topTrim, pose));
                cairo_set_line_width(cr, r * 0.24);
                cairo_stroke(cr);
            }
        }
        break;
    }
    case Hair::Long:
    case Hair::Bob: {
        const double length = look_.hair_ == Hair::Long ? r * 2.3 : r * 1.1;
        if (behind) {
            // The curves weight the sway from 0.3 beside the head to 1.5 at the ends, so the hair
            // swings from its roots.
            const double sway = -swing * r * 0.6;
            cairo_new_path(cr);
            cairo_move_to(cr, r * 0.55, -r * 0.8);
            cairo_curve_to(cr, -r * 0.2, -r * 1.35, -r * 1.35, -r * 0.9, -r * 1.15 + sway * 0.3, r * 0.1);
            cairo_curve_to(cr, -r * 1.05 + sway, length * 0.6, -r * 0.9 + sway * 1.4, length,
                           -r * 0.3 + sway * 1.5, length);
            cairo_curve_to(cr, -r * 0.1 + sway, length * 0.7, r * 0.2, r * 0.4, r * 0.2, 0);
            cairo_close_path(cr);
            paint::fillOutline(cr, hair, look_.outline);
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, -r * 0.95, -r * 0.1);
            cairo_curve_to(cr, -r * 1.05, -r * 1.1, r * 0.6, -r * 1.35, r * 1.02, -r * 0.35);
            cairo_curve_to(cr, r * 0.7, -r * 0.5, r * 0.35, -r * 0.5, r * 0.1, -r * 0.62);
            cairo_curve_to(cr, -r * 0.2, -r * 0.4, -r * 0.45, -r * 0.3, -r * 0.95, -r * 0.1);
            cairo_close_path(cr);
            paint::fillOutline(cr, hair, look_.outline);
        }
        break;
    }
    case Hair::Antennae: {
        if (behind) {
            for (int i = 0; i < 2; ++i) {
                // The stalks start inside the skull, which is painted later and hides their roots.
                // Without swing the tips land at x = -0.7 r and 0.65 r, the second one 0.1 r
                // higher.
                const double baseX = i == 0 ? -r * 0.25 : r * 0.3;
                const double tipX = baseX + (i == 0 ? -r * 0.45 : r * 0.35) - swing * r * 0.3;
                const double tipY = -r * (1.45 + 0.1 * i);
                cairo_new_path(cr);
                cairo_move_to(cr, baseX, -r * 0.8);
                cairo_curve_to(cr, baseX, -r * 1.3, tipX, -r * 1.4, tipX, tipY);
                paint::source(cr, paint::kInk);
                cairo_set_line_width(cr, r * 0.1 + 2 * look_.outline);
                cairo_stroke(cr);
                cairo_move_to(cr, baseX, -r * 0.8);
                cairo_curve_to(cr, baseX, -r * 1.3, tipX, -r * 1.4, tipX, tipY);
                paint::source(cr, shade(look_.skin.darker(0.1), pose));
                cairo_set_line_width(cr, r * 0.1);
                cairo_stroke(cr);
                paint::star(cr, tipX, tipY, r * 0.3, r * 0.14, 5, swing * 0.3);
                paint::fillOutline(cr, shade(look_.hair, pose), look_.outline);
            }
        } else {
            cairo_new_path(cr); // a little crest of hair
            cairo_move_to(cr, -r * 0.5, -r * 0.82);
            cairo_curve_to(cr, -r * 0.2, -r * 1.25, r * 0.5, -r * 1.2, r * 0.8, -r * 0.6);
            cairo_curve_to(cr, r * 0.4, -r * 0.75, r * 0.1, -r * 0.7, -r * 0.5, -r * 0.82);
            cairo_close_path(cr);
            paint::fillOutline(cr, hair, look_.outline);
        }
        break;
    }
    }
}

void Rig::drawFace(cairo_t* cr, const Pose& pose, double r) const {
    const double o = look_.outline;
    const Color ink = paint::kInk;
    const Point eyes[2] = {{r * 0.22, -r * 0.08}, {r * 0.64, -r * 0.08}};
    cairo_set_line_width(cr, std::max(1.0, o * 0.9));

    auto line = [&](double x0, double y0, double x1, double y1) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        paint::source(cr, ink);
        cairo_stroke(cr);
    };

    // Shades from either the look or the pose replace eyes and brows together; the cheek and mouth
    // are still drawn.
    if (look_.shades || pose.eyes == Eyes::Shades) {
        paint::roundedRect(cr, -r * 0.1, -r * 0.28, r * 1.05, r * 0.34, r * 0.12);
        paint::fillOutline(cr, Color::hex(0x151520), o * 0.6);
        line(r * 0.05, -r * 0.2, r * 0.3, -r * 0.2);
    } else {
        for (const Point& e : eyes) {
            switch (pose.eyes) {
            case Eyes::Open:
            case Eyes::Worried:
            case Eyes::Shades:
                paint::ellipse(cr, e.x, e.y, r * 0.13, r * 0.19);
                paint::fillOutline(cr, paint::kWhite, o * 0.7);
                paint::ellipse(cr, e.x + r * 0.04, e.y + r * 0.02, r * 0.075, r * 0.11);
                paint::source(cr, shade(look_.eye, pose));
                cairo_fill(cr);
                paint::ellipse(cr, e.x + r * 0.06, e.y - r * 0.04, r * 0.03, r * 0.03);
                paint::source(cr, paint::kWhite);
                cairo_fill(cr);
                break;
            case Eyes::Happy:
                cairo_new_path(cr);
                // With y pointing down, 1.1 to 1.9 pi is the upper part of the circle, so the
                // closed eye arches upwards.
                cairo_arc(cr, e.x, e.y + r * 0.05, r * 0.12, M_PI * 1.1, M_PI * 1.9);
                paint::source(cr, ink);
                cairo_stroke(cr);
                break;
            case Eyes::Wince:
                line(e.x - r * 0.1, e.y - r * 0.1, e.x + r * 0.1, e.y);
                line(e.x + r * 0.1, e.y, e.x - r * 0.1, e.y + r * 0.1);
                break;
            case Eyes::Dead:
                line(e.x - r * 0.1, e.y - r * 0.1, e.x + r * 0.1, e.y + r * 0.1);
                line(e.x + r * 0.1, e.y - r * 0.1, e.x - r * 0.1, e.y + r * 0.1);
                break;
            }
        }
        // Brows: raised in the middle when worried, low and angry when wincing.
        const double lift = pose.eyes == Eyes::Worried ? r * 0.08 : 0;
        const double frown = pose.eyes == Eyes::Wince ? r * 0.06 : 0;
        // The inner end is at +x for this brow and at -x for the other, so the second call swaps
        // the terms. With r = 51, worry raises the inner ends by 4.08 and lowers the outer ones by
        // 0.82, while a wince drops the inner ends by 3.06.
        line(eyes[0].x - r * 0.1, eyes[0].y - r * 0.3 + lift * 0.2, eyes[0].x + r * 0.1,
             eyes[0].y - r * 0.3 - lift + frown);
        line(eyes[1].x - r * 0.1, eyes[1].y - r * 0.3 - lift + frown, eyes[1].x + r * 0.1,
             eyes[1].y - r * 0.3 + lift * 0.2);
    }

    paint::ellipse(cr, r * 0.7, r * 0.22, r * 0.12, r * 0.07); // cheek
    paint::source(cr, Color::hex(0xff6b8a, 0.45));
    cairo_fill(cr);

    const double mx = r * 0.5, my = r * 0.42;
    switch (pose.mouth) {
    case Mouth::Smile:
        cairo_new_path(cr);
        cairo_arc(cr, mx, my - r * 0.12, r * 0.16, M_PI * 0.15, M_PI * 0.85);
        paint::source(cr, ink);
        cairo_stroke(cr);
        break;
    case Mouth::Frown:
        cairo_new_path(cr);
        cairo_arc(cr, mx, my + r * 0.12, r * 0.15, M_PI * 1.2, M_PI * 1.8);
        paint::source(cr, ink);
        cairo_stroke(cr);
        break;
    case Mouth::Oh:
        paint::ellipse(cr, mx, my, r * 0.08, r * 0.1);
        paint::fillOutline(cr, Color::hex(0x5a1a2a), o * 0.6);
        break;
    case Mouth::Open:
    case Mouth::Wide: {
        // The factor scales width and depth but not the height of the top edge, so a wide mouth
        // opens downwards and keeps clear of the eyes.
        const double s = pose.mouth == Mouth::Wide ? 1.45 : 1.0;
        cairo_new_path(cr);
        cairo_move_to(cr, mx - r * 0.2 * s, my - r * 0.06);
        cairo_curve_to(cr, mx - r * 0.18 * s, my + r * 0.25 * s, mx + r * 0.18 * s, my + r * 0.25 * s,
                       mx + r * 0.2 * s, my - r * 0.06);
        cairo_close_path(cr);
        paint::fillOutline(cr, Color::hex(0x5a1a2a), o * 0.6);
        paint::ellipse(cr, mx, my + r * 0.1 * s, r * 0.09 * s, r * 0.05 * s);
        paint::source(cr, Color::hex(0xff6b7a));
        cairo_fill(cr);
        break;
    }
    case Mouth::Grit:
        paint::roundedRect(cr, mx - r * 0.2, my - r * 0.08, r * 0.4, r * 0.16, r * 0.05);
        paint::fillOutline(cr, paint::kWhite, o * 0.6);
        line(mx - r * 0.2, my, mx + r * 0.2, my);
        break;
    }
}

// Outline widths come from the look and do not follow radius, so a small head gets a relatively
// thicker line unless the caller scales the context. Pose fields for the body, such as lean and
// headLift, have no effect here.
void Rig::drawHead(cairo_t* cr, const Pose& pose, double cx, double cy, double radius) const {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, pose.headTilt);
    const double r = radius;
    drawHair(cr, pose, r, true);
    paint::ellipse(cr, 0, 0, r, r * 1.02);
    paint::fillOutline(cr, shade(look_.skin, pose), look_.outline);
    paint::ellipse(cr, -r * 0.5, r * 0.08, r * 0.14, r * 0.2); // ear
    paint::fillOutline(cr, shade(look_.skin.darker(0.08), pose), look_.outline * 0.8);
    drawFace(cr, pose, r);
    drawHair(cr, pose, r, false);
    if (pose.sweat) {
        cairo_new_path(cr);
        cairo_move_to(cr, r * 1.05, -r * 0.75);
        cairo_curve_to(cr, r * 1.25, -r * 0.45, r * 1.2, -r * 0.3, r * 1.05, -r * 0.3);
        cairo_curve_to(cr, r * 0.9, -r * 0.3, r * 0.85, -r * 0.45, r * 1.05, -r * 0.75);
        paint::fillOutline(cr, Color::hex(0x9fe6ff), look_.outline * 0.6);
    }
    cairo_restore(cr);
}

void Rig::draw(cairo_t* cr, const Pose& pose, double x, double y, double scale, bool facingLeft) const {
    const double h = look_.height;
    cairo_save(cr);
    // Cairo applies these to points in reverse: tilt about the feet, mirror and scale, then move.
    // Tilting inside the mirror keeps a positive bodyTilt leaning the way the figure faces. The
    // move lies outside the scaling, so lift is scaled by hand: 20 at scale 1.5 raises the figure
    // by 30.
    cairo_translate(cr, x, y - pose.lift * scale);
    cairo_scale(cr, facingLeft ? -scale : scale, scale);
    cairo_rotate(cr, pose.bodyTilt);

    // The root needs a stretch of 0 or more. At height 300 the hip is 108 up when standing and
    // 66.96 in a full crouch. A stretch of 1.21 lengthens the legs 1.1 times and the torso the
    // full 1.21 times.
    const double hipY = -h * 0.36 * (1 - 0.38 * pose.crouch) * std::sqrt(pose.stretch);
    const double shoulderY = hipY - h * 0.3 * pose.stretch;
    const double r = h * look_.headRatio / 2;
    const double headX = pose.lean * 1.2 + std::sin(pose.headTilt) * r * 0.4;
    // The skull reaches 1.02 r below its centre, so at 0.82 r above the shoulders it overlaps the
    // torso by 0.2 r and no neck is drawn. headLift eats into that overlap.
    const double headY = shoulderY - r * 0.82 - pose.headLift;
    const double shoulderDrop = h * 0.035;

    drawArm(cr, pose, pose.back, pose.lean - h * 0.09, shoulderY + shoulderDrop, false);
    drawLegs(cr, pose, hipY);
    drawBody(cr, pose, hipY, shoulderY);
    drawHead(cr, pose, headX, headY, r);
    drawArm(cr, pose, pose.front, pose.lean + h * 0.06, shoulderY + shoulderDrop, true);
    cairo_restore(cr);
}

} // namespace assetgen
