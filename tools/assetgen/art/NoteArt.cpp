// The lane arrows: strum receptors (static, pressed, confirm), note heads and hold trails.
#include <cmath>
#include <vector>

#include "art/ArtOutput.h"
#include "art/Atlas.h"
#include "art/Paint.h"
#include "art/Pieces.h"

namespace assetgen {
namespace {

using paint::Color;

constexpr int kHead = 160; // strum and head frames; lanes are 112 apart at 0.7 scale
// Confirm frames are bigger, for the glow. The game centres their offsets on the 112-px hit box and
// then moves them by 13 px; with the origin fixed at the first frame's centre (80, 80) and the 0.7
// scale, an arrow centred at 80 + 13 / 0.7 in a 212-px frame lands exactly on the strum.
constexpr int kConfirm = 212;
constexpr double kConfirmCentre = 80 + 13 / 0.7;
constexpr int kHoldWidth = 50;
constexpr int kHoldHeight = 36; // joins the next piece when stretched at chart speed
constexpr int kEndHeight = 64;
// Notes and strums are drawn at 0.7 on the HUD camera, which bumps to 1.03 on a beat at most (0.72);
// every side of the hold pieces stays whole at three quarters, so stretched pieces still join.
constexpr double kNotesStored = 0.75;

const char* const kDirection[4] = {"left", "down", "up", "right"};
const char* const kStatic[4] = {"arrowLEFT", "arrowDOWN", "arrowUP", "arrowRIGHT"};
const char* const kHeadPrefix[4] = {"purple", "blue", "green", "red"}; // + "0000" gives "purple0000"
const char* const kHoldPrefix[4] = {"purple hold piece", "blue hold piece", "green hold piece",
                                    "red hold piece"};
const char* const kEndPrefix[4] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};

// A glossy arrow: ink outline, body colour, lighter upper half, white rim.
void arrowBody(cairo_t* cr, double cx, double cy, double size, int lane, const Color& body, double glow = 0) {
    if (glow > 0) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy, size * 0.2, cx, cy, size * 0.55);
        cairo_pattern_add_color_stop_rgba(halo, 0, 1, 1, 1, glow);
        cairo_pattern_add_color_stop_rgba(halo, 0.6, body.r, body.g, body.b, glow * 0.6);
        cairo_pattern_add_color_stop_rgba(halo, 1, body.r, body.g, body.b, 0);
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
    }
    paint::arrow(cr, cx, cy, size, lane);
    paint::fillOutline(cr, paint::kInk, size * 0.14);
    paint::arrow(cr, cx, cy, size * 0.97, lane);
    paint::fillOutline(cr, body, 0);

    cairo_save(cr);
    paint::arrow(cr, cx, cy, size * 0.97, lane);
    cairo_clip(cr);
    paint::ellipse(cr, cx - size * 0.12, cy - size * 0.2, size * 0.5, size * 0.32);
    paint::source(cr, body.lighter(0.35));
    cairo_fill(cr);
    cairo_restore(cr);

    paint::arrow(cr, cx, cy, size * 0.74, lane);
    paint::source(cr, paint::kWhite.withAlpha(0.85));
    cairo_set_line_width(cr, size * 0.035);
    cairo_stroke(cr);
}

Canvas frame(int size) {
    return Canvas(size, size, kNotesStored);
}

std::vector<Canvas> staticFrames(int lane) {
    std::vector<Canvas> frames;
    frames.push_back(frame(kHead));
    arrowBody(frames.back().cr(), kHead / 2.0, kHead / 2.0, 138, lane, Color::hex(0x8fa6b8));
    return frames;
}

std::vector<Canvas> pressFrames(int lane) {
    std::vector<Canvas> frames;
    const Color pressed = paint::kLaneColors[lane].mix(Color::hex(0x8fa6b8), 0.55).darker(0.1);
    for (const double size : {118.0, 124.0, 128.0, 130.0}) {
        frames.push_back(frame(kHead));
        arrowBody(frames.back().cr(), kHead / 2.0, kHead / 2.0, size, lane, pressed);
    }
    return frames;
}

std::vector<Canvas> confirmFrames(int lane) {
    std::vector<Canvas> frames;
    const double sizes[4] = {156, 150, 144, 140};
    const double glows[4] = {1.0, 0.8, 0.55, 0.35};
    for (int i = 0; i < 4; ++i) {
        frames.push_back(frame(kConfirm));
        arrowBody(frames.back().cr(), kConfirmCentre, kConfirmCentre, sizes[i], lane,
                  paint::kLaneColors[lane].lighter(0.25 * glows[i]), glows[i]);
    }
    return frames;
}

std::vector<Canvas> headFrames(int lane) {
    std::vector<Canvas> frames;
    frames.push_back(frame(kHead));
    arrowBody(frames.back().cr(), kHead / 2.0, kHead / 2.0, 138, lane, paint::kLaneColors[lane]);
    return frames;
}

// The trail: a bar that looks the same on every row, so stretched pieces join without a seam.
void holdBar(cairo_t* cr, int lane, double height) {
    const Color body = paint::kLaneColors[lane];
    const double x0 = 7, x1 = kHoldWidth - 7;
    cairo_rectangle(cr, x0, 0, x1 - x0, height);
    paint::source(cr, paint::kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, x0 + 5, 0, x1 - x0 - 10, height);
    paint::source(cr, body);
    cairo_fill(cr);
    cairo_rectangle(cr, x0 + 9, 0, 7, height);
    paint::source(cr, body.lighter(0.45));
    cairo_fill(cr);
}

std::vector<Canvas> holdFrames(int lane) {
    std::vector<Canvas> frames;
    frames.emplace_back(kHoldWidth, kHoldHeight, kNotesStored);
    holdBar(frames.back().cr(), lane, kHoldHeight);
    return frames;
}

std::vector<Canvas> endFrames(int lane) {
    std::vector<Canvas> frames;
    frames.emplace_back(kHoldWidth, kEndHeight, kNotesStored);
    cairo_t* cr = frames.back().cr();
    const double r = (kHoldWidth - 14) / 2.0;
    cairo_save(cr);
    // Clip to a bar with a rounded bottom, then paint the same bar as the middle pieces.
    cairo_move_to(cr, 7, 0);
    cairo_line_to(cr, kHoldWidth - 7, 0);
    cairo_line_to(cr, kHoldWidth - 7, kEndHeight - r - 2);
    cairo_arc(cr, kHoldWidth / 2.0, kEndHeight - r - 2, r, 0, M_PI);
    cairo_close_path(cr);
    cairo_clip(cr);
    holdBar(cr, lane, kEndHeight);
    cairo_restore(cr);
    // Ink rim around the rounded end only (the sides already have it).
    cairo_arc(cr, kHoldWidth / 2.0, kEndHeight - r - 2, r - 2.5, 0, M_PI);
    paint::source(cr, paint::kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return frames;
}

} // namespace

void drawNoteAtlas(const ArtOutput& out) {
    Atlas atlas(false); // untrimmed: the first frame's full size is the notes' hit box
    for (int lane = 0; lane < 4; ++lane)
        atlas.addAnimation(kStatic[lane], staticFrames(lane));
    for (int lane = 0; lane < 4; ++lane)
        atlas.addAnimation(kHeadPrefix[lane], headFrames(lane));
    for (int lane = 0; lane < 4; ++lane)
        atlas.addAnimation(std::string(kDirection[lane]) + " press", pressFrames(lane));
    for (int lane = 0; lane < 4; ++lane)
        atlas.addAnimation(std::string(kDirection[lane]) + " confirm", confirmFrames(lane));
    for (int lane = 0; lane < 4; ++lane)
        atlas.addAnimation(kHoldPrefix[lane], holdFrames(lane));
    for (int lane = 0; lane < 4; ++lane)
        atlas.addAnimation(kEndPrefix[lane], endFrames(lane));
    out.atlas(atlas, ArtOutput::Library::Shared, "NOTE_assets");
}

// Pixel-style sheets: 17 x 17 arrow cells (4..7 are the coloured heads) and 7 x 6 trail cells.
void drawPixelNotes(const ArtOutput& out) {
    Canvas arrows(17 * 4, 17 * 2);
    cairo_set_antialias(arrows.cr(), CAIRO_ANTIALIAS_NONE);
    for (int cell = 0; cell < 8; ++cell) {
        const int lane = cell % 4;
        const Color body = cell < 4 ? Color::hex(0x8fa6b8) : paint::kLaneColors[lane];
        const double cx = (cell % 4) * 17 + 8.5, cy = (cell / 4) * 17 + 8.5;
        paint::arrow(arrows.cr(), cx, cy, 15, lane);
        paint::fillOutline(arrows.cr(), body, 2);
    }
    out.image(arrows, ArtOutput::Library::Default, "weeb/pixelUI/arrows-pixels");

    Canvas ends(7 * 4, 6 * 2);
    cairo_set_antialias(ends.cr(), CAIRO_ANTIALIAS_NONE);
    for (int cell = 0; cell < 8; ++cell) {
        const double x = (cell % 4) * 7, y = (cell / 4) * 6;
        cairo_rectangle(ends.cr(), x + 1, y, 5, cell < 4 ? 6 : 5);
        paint::fillOutline(ends.cr(), paint::kLaneColors[cell % 4], 0);
    }
    out.image(ends, ArtOutput::Library::Default, "weeb/pixelUI/arrowEnds");
}

} // namespace assetgen
