// The glyph alphabet: bold display letters (menus, titles), and the plain sets typed text uses.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/ArtOutput.h"
#include "art/Atlas.h"
#include "art/Paint.h"
#include "art/Pieces.h"

namespace assetgen {
namespace {

using paint::Color;

constexpr double kBoldHeight = 72;   // every bold frame: letters hang from the row's top
constexpr double kBoldMaxWidth = 55; // keeps the longest option rows on screen
constexpr int kBoldFrames = 3;       // a gentle wobble, looped

void selectFont(cairo_t* cr, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

cairo_text_extents_t measure(const std::string& glyph, double size) {
    Canvas scratch(4, 4);
    selectFont(scratch.cr(), size);
    cairo_text_extents_t ext;
    cairo_text_extents(scratch.cr(), glyph.c_str(), &ext);
    return ext;
}

// A bold glyph: cream letter, thick ink outline, drop shadow; wobbles a little from frame to frame.
std::vector<Canvas> boldFrames(const std::string& glyph) {
    constexpr double kSize = 54, kOutline = 5;
    const cairo_text_extents_t ext = measure(glyph, kSize);
    const double squeeze = std::min(1.0, (kBoldMaxWidth - 2 * kOutline - 4) / std::max(1.0, ext.width));
    const int width = static_cast<int>(std::ceil(ext.width * squeeze + 2 * kOutline + 4));
    std::vector<Canvas> frames;
    for (int f = 0; f < kBoldFrames; ++f) {
        Canvas canvas(width, static_cast<int>(kBoldHeight));
        cairo_t* cr = canvas.cr();
        const double wobble[kBoldFrames] = {0, 0.035, -0.03};
        cairo_translate(cr, width / 2.0, kBoldHeight / 2);
        cairo_rotate(cr, wobble[f]);
        cairo_scale(cr, squeeze, 1);
        selectFont(cr, kSize);
        // Letters sit on a common baseline; small glyphs (. ' -) keep their place in the line.
        const double x = -ext.width / 2 - ext.x_bearing;
        const double y = 17; // baseline, 53 px from the frame's top
        for (int pass = 0; pass < 3; ++pass) {
            cairo_new_path(cr);
            const double shift = pass == 0 ? 3 : 0;
            cairo_move_to(cr, x + shift, y + shift);
            cairo_text_path(cr, glyph.c_str());
            if (pass < 2) {
                paint::source(cr, pass == 0 ? paint::kInk.withAlpha(0.6) : paint::kInk);
                cairo_set_line_width(cr, 2 * kOutline / squeeze);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            } else {
                cairo_pattern_t* fill =
                    paint::verticalGradient(y - 42, y, Color::hex(0xffffff), Color::hex(0xffe08a));
                cairo_set_source(cr, fill);
                cairo_fill(cr);
                cairo_pattern_destroy(fill);
            }
        }
        frames.push_back(std::move(canvas));
    }
    return frames;
}

// Plain glyphs for typed text: dark letters, frame as tall as the ink (they stand on a baseline).
std::vector<Canvas> plainFrames(const std::string& glyph, double size) {
    const cairo_text_extents_t ext = measure(glyph, size);
    const int pad = 3;
    const int width = static_cast<int>(std::ceil(ext.width)) + 2 * pad;
    const int height = static_cast<int>(std::ceil(ext.height)) + 2 * pad;
    std::vector<Canvas> frames;
    for (int f = 0; f < 2; ++f) {
        Canvas canvas(width, height);
        cairo_t* cr = canvas.cr();
        selectFont(cr, size);
        cairo_move_to(cr, pad - ext.x_bearing, pad - ext.y_bearing + (f == 1 ? 0.6 : 0));
        cairo_text_path(cr, glyph.c_str());
        paint::source(cr, paint::kInk);
        cairo_fill(cr);
        frames.push_back(std::move(canvas));
    }
    return frames;
}

} // namespace

void drawAlphabet(const ArtOutput& out) {
    Atlas atlas;
    for (char c = 'A'; c <= 'Z'; ++c)
        atlas.addAnimation(std::string(1, c) + " bold", boldFrames(std::string(1, c)));
    for (char c = 'a'; c <= 'z'; ++c)
        atlas.addAnimation(std::string(1, c) + " lowercase", plainFrames(std::string(1, c), 50));
    for (char c = 'A'; c <= 'Z'; ++c)
        atlas.addAnimation(std::string(1, c) + " capital", plainFrames(std::string(1, c), 50));
    // Plain digits only: a bold digit set would share their prefixes ("1" starts "1 bold").
    for (char c = '0'; c <= '9'; ++c)
        atlas.addAnimation(std::string(1, c), plainFrames(std::string(1, c), 50));
    const std::pair<const char*, const char*> symbols[] = {
        {"period", "."}, {"apostraphie", "'"}, {"question mark", "?"}, {"exclamation point", "!"}};
    for (const auto& [name, glyph] : symbols)
        atlas.addAnimation(name, plainFrames(glyph, 50));
    for (const char* glyph :
         {"?", "!", ".", "'", "-", "+", ":", ";", ",", "(", ")", "*", "#", "$", "%", "@", "=", "~"})
        atlas.addAnimation(std::string(glyph) + " bold", boldFrames(glyph));
    out.atlas(atlas, ArtOutput::Library::Default, "alphabet");
}

} // namespace assetgen
