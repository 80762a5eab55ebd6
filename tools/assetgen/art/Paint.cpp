/*
 * Builds shapes and text from cairo paths, mostly in two steps: a shape function adds an outline
 * to the context's current path, then source, fillOutline or the caller's own cairo calls paint
 * it. The shape functions paint nothing themselves. Colours are plain values with straight alpha,
 * and the context carries all the state between calls.
 */
#include "art/Paint.h"

#include <cmath>

namespace assetgen::paint {

Color Color::hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

Color Color::mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// The target takes this colour's own alpha, so mixing changes only the channels: 0.2 lightened by
// 0.35 gives 0.2 + 0.8 * 0.35 = 0.48.
Color Color::lighter(double t) const {
    return mix({1, 1, 1, a}, t);
}
Color Color::darker(double t) const {
    return mix({0, 0, 0, a}, t);
}

void source(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillOutline(cairo_t* cr, const Color& fill, double outline, const Color& ink) {
    source(cr, fill);
    cairo_fill_preserve(cr);
    if (outline > 0) {
        source(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        // The fill kept the path for a stroke that is not coming; left in place, it would join the
        // next shape.
        cairo_new_path(cr);
    }
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners cannot take more than half the shorter side: a 40 x 20 box asked for radius 15 gets
    // 10, which makes its ends half circles.
    r = std::min(r, std::min(w, h) / 2);
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but the scaling does not, so a later stroke keeps an even pen
    // width instead of one stretched by rx and ry.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius, starting straight up because y grows
        // downwards. Five points give ten corners, 36 degrees apart.
        const double angle = turn - M_PI / 2 + i * M_PI / points;
        const double radius = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

void arrow(cairo_t* cr, double cx, double cy, double size, int lane) {
    // Drawn pointing up, then turned: left = -90 deg, down = 180, up = 0, right = 90.
    static const double kTurn[4] = {-M_PI / 2, M_PI, 0, M_PI / 2};
    const double s = size / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The mask keeps the index inside the table for any lane value. The turn is about the arrow's
    // centre, so all four directions fill the same square.
    cairo_rotate(cr, kTurn[lane & 3]);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -s);               // tip
    cairo_line_to(cr, s * 0.95, -s * 0.02); // right wing
    cairo_curve_to(cr, s * 1.02, s * 0.1, s * 0.92, s * 0.26, s * 0.74, s * 0.22);
    cairo_line_to(cr, s * 0.34, s * 0.02); // right notch
    cairo_line_to(cr, s * 0.34, s * 0.82); // shaft
    cairo_curve_to(cr, s * 0.34, s * 0.98, s * 0.22, s, 0, s);
    cairo_curve_to(cr, -s * 0.22, s, -s * 0.34, s * 0.98, -s * 0.34, s * 0.82);
    cairo_line_to(cr, -s * 0.34, s * 0.02);
    cairo_line_to(cr, -s * 0.74, s * 0.22);
    cairo_curve_to(cr, -s * 0.92, s * 0.26, -s * 1.02, s * 0.1, -s * 0.95, -s * 0.02);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The caller owns the returned pattern and must destroy it.
cairo_pattern_t* verticalGradient(double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    return p;
}

void fillVerticalGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = verticalGradient(y0, y1, top, bottom);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

namespace {

void selectDisplayFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

} // namespace

double textWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_save(cr);
    selectDisplayFont(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.width;
}

void bigText(cairo_t* cr, const std::string& text, double x, double baselineY, const TextStyle& style,
             Align align) {
    cairo_save(cr);
    selectDisplayFont(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    // Extents start at the ink, not at the pen position, so the bearing is taken off. Centred on x
    // = 200, ink 100 wide with bearing 3 puts the pen at 147 and the ink from 150 to 250.
    const double left = align == Align::Centre ? x - ext.width / 2 - ext.x_bearing : x - ext.x_bearing;

    // Each pass ends in a fill that consumes the path, so the next pass has to build it again.
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, left + dx, baselineY + dy);
        cairo_text_path(cr, text.c_str());
    };
    if (style.shadow) {
        path(style.outline * 0.5, style.outline * 0.6);
        source(cr, style.ink);
        cairo_set_line_width(cr, style.outline * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    path(0, 0);
    source(cr, style.ink);
    // A stroke straddles the path and the fill then covers its inner half, so twice the width
    // leaves style.outline showing outside the letters.
    cairo_set_line_width(cr, style.outline * 2);
    cairo_stroke_preserve(cr);
    // y_bearing is negative for ink above the baseline, so the gradient runs from the top of the
    // ink down to the baseline. The close stops at 0.5 and 0.56 make a nearly hard edge: for
    // letters 50 high, the colour changes between 25 and 28 below the top. Anything under the
    // baseline keeps the shade colour.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, baselineY + ext.y_bearing, 0, baselineY);
    cairo_pattern_add_color_stop_rgba(fill, 0, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    cairo_pattern_add_color_stop_rgba(fill, 0.5, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    cairo_pattern_add_color_stop_rgba(fill, 0.56, style.shade.r, style.shade.g, style.shade.b, style.shade.a);
    cairo_pattern_add_color_stop_rgba(fill, 1, style.shade.r, style.shade.g, style.shade.b, style.shade.a);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

} // namespace assetgen::paint
