#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "audio/Rng.h"

// Small drawing vocabulary shared by all the art: colours, outlined shapes, chunky text.
namespace assetgen::paint {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    static Color hex(std::uint32_t rgb, double alpha = 1);
    Color mix(const Color& other, double t) const;
    Color lighter(double t) const; // towards white
    Color darker(double t) const;  // towards black
    Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

inline const Color kInk = Color::hex(0x1a1426); // the outline colour of everything
inline const Color kWhite = Color::hex(0xffffff);

// The four lanes, left to right.
inline const Color kLaneColors[4] = {Color::hex(0xb04ee8), Color::hex(0x2fb8f0), Color::hex(0x3ce060),
                                     Color::hex(0xf04060)};

void source(cairo_t* cr, const Color& c);

// Fills the current path, then strokes it with the outline colour (path is consumed).
void fillOutline(cairo_t* cr, const Color& fill, double outline, const Color& ink = kInk);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);

// Arrow outline centred on (cx, cy), `size` across, pointing in lane direction 0 left, 1 down,
// 2 up, 3 right.
void arrow(cairo_t* cr, double cx, double cy, double size, int lane);

// Vertical linear gradient from top colour to bottom colour over [y0, y1].
cairo_pattern_t* verticalGradient(double y0, double y1, const Color& top, const Color& bottom);
// Paints the whole clip with that gradient.
void fillVerticalGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);

enum class Align { Left, Centre };

// Heavy display text: drawn as a path with a thick ink outline, a solid fill and a light top band.
struct TextStyle {
    double size = 64;
    Color fill = kWhite;
    Color shade = kWhite; // lower half of the letters
    double outline = 8;
    Color ink = kInk;
    bool shadow = true;
};
void bigText(cairo_t* cr, const std::string& text, double x, double baselineY, const TextStyle& style,
             Align align = Align::Centre);
// Width of the text's ink at the given size (for fitting).
double textWidth(cairo_t* cr, const std::string& text, double size);

// A number in [lo, hi) from the shared deterministic generator.
inline double between(Rng& rng, double lo, double hi) {
    return lo + (hi - lo) * rng.unit();
}

} // namespace assetgen::paint
