// Stage backgrounds. Each layer is big enough to cover every view the play camera can show.
#include <cmath>

#include "art/ArtOutput.h"
#include "art/Canvas.h"
#include "art/Paint.h"
#include "art/Pieces.h"

namespace assetgen {
namespace {

using paint::Color;
using Library = ArtOutput::Library;

// Forest layers are 3100 x 2050, drawn at 1.1x from (-1234, -930): the singers' feet (world y
// about 850) fall near y 1700 of the picture.
constexpr int kForestW = 3100, kForestH = 2050;
// The vertical anchor of the forest: the sky gradient ends here, and the undergrowth, both tree
// rows and the field are placed by offsets above it. The field's edge sits near 1690 - 160 = 1530,
// so the grass overlaps the foot of the sky.
constexpr double kForestGround = 1690;
constexpr int kGalaxyW = 3500, kGalaxyH = 2100;

// Each layer is stored at the largest scale the screen ever shows it at, in whole pixels: the play
// camera zooms to 0.7, plus a beat bump of 0.015 that fades within the beat; the training stage
// stays at 0.8, and the layout screen shows its picture under a camera settling at 0.9 with bumps
// of 0.015 a beat (at most about 0.92).
constexpr double kForestStored = 0.8;     // 1.1x under 0.715: 0.79
// Canvas size times stored scale has to come out whole: 3500 x 2100 at 0.56 is 1960 x 1176, which
// is why 0.54 is rounded up to this value. Recheck both products when a size or scale changes.
constexpr double kGalaxyStored = 0.56;    // 0.75x under 0.715: 0.54
constexpr double kTrainingStored = 0.94;  // natural size under the layout screen's 0.92

void dots(cairo_t* cr, double w, double h, int count, std::uint64_t seed, const Color& color, double size) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The draws are separate declarators, so they happen in the order x, y, s. Each dot takes
        // four numbers from the generator, the fourth being its opacity, and one more or fewer
        // would move every later dot.
        const double x = paint::between(rng, 0, w), y = paint::between(rng, 0, h),
                     s = paint::between(rng, 0.3, 1) * size;
        paint::source(cr, color.withAlpha(paint::between(rng, 0.35, 1)));
        // s runs from 0.3 to 1 times size, so with size 4 the dots above 3.4 become four-pointed
        // stars and the rest stay round.
        if (s > size * 0.85)
            paint::star(cr, x, y, s * 2.2, s * 0.6, 4, 0);
        else
            paint::ellipse(cr, x, y, s, s);
        cairo_fill(cr);
    }
}

// Draws the halo first and the solid disc on top of it. The halo fades from 0.6 r out to 2.4 r, so
// its strongest part is hidden: at the disc's edge the fade is 0.4 / 1.8 = 22% along, which leaves
// an opacity of about 0.35.
void glowDisc(cairo_t* cr, double cx, double cy, double r, const Color& core, const Color& halo) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r * 2.4);
    cairo_pattern_add_color_stop_rgba(p, 0, halo.r, halo.g, halo.b, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, halo.r, halo.g, halo.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r * 2.4, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context took its own reference when the pattern became its source, so this gives up just
    // the one held here. Leaving it out would leak a pattern per call.
    cairo_pattern_destroy(p);
    paint::ellipse(cr, cx, cy, r, r);
    paint::fillOutline(cr, core, 0);
}

// A row of rounded pine trees standing on baseY.
void treeLine(cairo_t* cr, double width, double baseY, double height, double spacing, std::uint64_t seed,
              const Color& leaves, const Color& trunk, double outline) {
    Rng rng(seed);
    // The row starts half a spacing left of the picture and runs on past its right edge, so trees
    // cut by the border fill both sides. With spacing 200 the trunks stand 140 to 240 apart.
    for (double x = -spacing * 0.5; x < width + spacing; x += spacing * paint::between(rng, 0.7, 1.2)) {
        const double h = height * paint::between(rng, 0.75, 1.15), w = h * 0.42;
        // The trunk reaches from 0.25 h above baseY to 0.05 h below it. Its top end disappears
        // behind the lowest tier, whose corners are at 0.18 h.
        cairo_rectangle(cr, x - w * 0.07, baseY - h * 0.25, w * 0.14, h * 0.3);
        paint::fillOutline(cr, trunk, outline);
        // Tiers go from top to bottom, each wider, lighter and painted over the hem of the one
        // before. Measured up from baseY in units of h, they span 1.00 to 0.42, 0.78 to 0.30 and
        // 0.56 to 0.18; the overlaps keep gaps from opening between them.
        for (int tier = 0; tier < 3; ++tier) {
            const double top = baseY - h + tier * h * 0.22, bottom = baseY - h * 0.18 - (2 - tier) * h * 0.12;
            const double half = w * (0.55 + 0.22 * tier);
            cairo_move_to(cr, x, top);
            cairo_curve_to(cr, x + half * 0.4, top + (bottom - top) * 0.3, x + half, bottom - 10,
                           x + half * 0.9, bottom);
            // The hem sags by a fixed amount, whatever the tree's size: control points 18 px down
            // pull the curve 13.5 px below the corners.
            cairo_curve_to(cr, x + half * 0.3, bottom + 18, x - half * 0.3, bottom + 18, x - half * 0.9,
                           bottom);
            cairo_curve_to(cr, x - half, bottom - 10, x - half * 0.4, top + (bottom - top) * 0.3, x, top);
            cairo_close_path(cr);
            paint::fillOutline(cr, leaves.lighter(0.06 * tier), outline);
        }
    }
}

// Fills everything below a gently waving edge, then scatters tufts over it. The seed serves twice,
// as the phase of the wave and as the start of the tuft positions, so changing it alters both.
void grassField(cairo_t* cr, double width, double height, double topY, const Color& grass,
                std::uint64_t seed) {
    cairo_move_to(cr, 0, height);
    // The edge is sampled every 20 px, so width should be a multiple of 20, as 3100 is. Otherwise
    // the last sample falls short of the right side and the closing line slants down to the
    // corner.
    for (double x = 0; x <= width; x += 20)
        cairo_line_to(cr, x, topY + 22 * std::sin(x * 0.004 + seed));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    paint::fillOutline(cr, grass, 8);
    Rng rng(seed);
    for (int i = 0; i < 420; ++i) { // tufts
        // The wave dips at most 22 below topY, so a tuft rooted 40 or more below it stands at
        // least 18 inside the grass, although its tip, 26 higher, may cross the edge.
        const double x = paint::between(rng, 0, width), y = paint::between(rng, topY + 40, height);
        cairo_move_to(cr, x - 10, y);
        cairo_line_to(cr, x - 3, y - 22);
        cairo_line_to(cr, x, y - 6);
        cairo_line_to(cr, x + 5, y - 26);
        cairo_line_to(cr, x + 10, y);
        cairo_close_path(cr);
        paint::source(cr, grass.darker(0.18));
        cairo_fill(cr);
    }
}

// Each cloud is four overlapping ellipses in a row, with every second one raised. For s = 100
// their centres lie at -120, -40, 40 and 120 from x, and each is 75 wide to either side.
void clouds(cairo_t* cr, double width, double height, int count, std::uint64_t seed, const Color& color) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = paint::between(rng, 0, width), y = paint::between(rng, 0, height),
                     s = paint::between(rng, 60, 140);
        for (int puff = 0; puff < 4; ++puff)
            paint::ellipse(cr, x + (puff - 1.5) * s * 0.8, y - (puff % 2) * s * 0.35, s * 0.75, s * 0.55);
        // All four puffs are gathered into one path and filled once. Filling them one by one would
        // show darker or denser patches where the translucent colour overlaps itself.
        paint::source(cr, color);
        cairo_fill(cr);
    }
}

} // namespace

// Paints from back to front on one opaque canvas: dome, floor, grid, horizon glow, specks, panels,
// then the standing marks. The translucent panels tint whatever is already behind them, so the
// order matters.
void drawSimulationStage(const ArtOutput& out) {
    // A training room: a glowing grid floor under a dark dome with floating panels.
    constexpr int W = 3450, H = 2350;
    constexpr double horizon = 1350, floorY = 1600;
    Canvas canvas(W, H, kTrainingStored, Canvas::Alpha::Opaque);
    cairo_t* cr = canvas.cr();
    paint::fillVerticalGradient(cr, 0, horizon, Color::hex(0x0b0f2a), Color::hex(0x1f2f6a));
    cairo_rectangle(cr, 0, horizon, W, H - horizon);
    cairo_pattern_t* floor = paint::verticalGradient(horizon, H, Color::hex(0x16306a), Color::hex(0x0a1230));
    cairo_set_source(cr, floor);
    cairo_fill(cr);
    cairo_pattern_destroy(floor);
    paint::source(cr, Color::hex(0x4ad8ff, 0.55));
    cairo_set_line_width(cr, 4);
    // Neighbouring lines are 14 apart at the horizon and 260 apart at the bottom, 1000 px lower.
    // Extended upwards they meet about 57 px above the horizon, so they do not clump into a solid
    // patch on it.
    for (int i = -40; i <= 40; ++i) { // lines running to the vanishing point
        cairo_move_to(cr, W / 2.0 + i * 14, horizon);
        cairo_line_to(cr, W / 2.0 + i * 260, H);
    }
    // Each gap is a quarter larger than the last, which gives the floor its depth: lines at 1350,
    // 1360, 1372.5 and so on, 15 in all, the last near 2220.
    for (double y = horizon, step = 10; y < H; y += step, step *= 1.25) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    // Both sets of grid lines are stroked together, so the half-transparent colour does not double
    // up where they cross.
    cairo_stroke(cr);
    // A 12 px strip centred on the horizon, laid over the seam between the dome's gradient and the
    // floor's.
    cairo_rectangle(cr, 0, horizon - 6, W, 12);
    paint::source(cr, Color::hex(0x9ff0ff, 0.8));
    cairo_fill(cr);
    dots(cr, W, horizon - 100, 260, 21, Color::hex(0x9ff0ff), 5);
    // The panels alternate between two heights. The last one ends at 250 + 5 * 540 + 380 = 3330,
    // inside the width of 3450, so a seventh would not fit at this spacing.
    for (int i = 0; i < 6; ++i) { // holographic panels
        const double x = 250 + i * 540, y = 680 + (i % 2) * 150;
        paint::roundedRect(cr, x, y, 380, 230, 24);
        paint::source(cr, Color::hex(0x4ad8ff, 0.16));
        cairo_fill_preserve(cr);
        paint::source(cr, Color::hex(0x9ff0ff, 0.7));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        for (int bar = 0; bar < 4; ++bar) {
            // Bar lengths cycle through 120, 190 and 260, shifted by one from panel to panel. The
            // longest ends 300 into a panel 380 wide.
            cairo_rectangle(cr, x + 40, y + 50 + bar * 40, 120 + ((i + bar) % 3) * 70, 16);
            paint::source(cr, Color::hex(0xffffff, 0.35));
            cairo_fill(cr);
        }
    }
    // The two marks the singers stand on.
    for (const double x : {1420.0, 2150.0}) {
        paint::ellipse(cr, x, floorY + 20, 260, 46);
        paint::source(cr, Color::hex(0x9ff0ff, 0.35));
        cairo_fill(cr);
    }
    // This picture goes to the Shared library, whereas the other stages here go to Default.
    out.image(canvas, Library::Shared, "tutorialbg");
}

namespace {

// The two skies differ in layering as well as colour: by day the clouds are painted after the sun
// and may drift across it, by night the disc is painted after the stars and covers those behind
// it.
void forestSky(cairo_t* cr, bool day) {
    if (day) {
        paint::fillVerticalGradient(cr, 0, kForestGround, Color::hex(0x5ab8ff), Color::hex(0xc8f0ff));
        glowDisc(cr, 2500, 420, 130, Color::hex(0xfff6c0), Color::hex(0xfff0a0));
        clouds(cr, kForestW, 1000, 14, 41, Color::hex(0xffffff, 0.85));
    } else {
        paint::fillVerticalGradient(cr, 0, kForestGround, Color::hex(0x140c38), Color::hex(0xb05a8a));
        // Stars end at y 1300, above the undergrowth that starts at 1690 - 330 = 1360.
        dots(cr, kForestW, 1300, 420, 42, Color::hex(0xfff6d0), 4);
        glowDisc(cr, 2350, 480, 120, Color::hex(0xfff0d8), Color::hex(0xffd0f0));
    }
}

void forestFront(cairo_t* cr, bool day) {
    const Color far = day ? Color::hex(0x3a9a5a) : Color::hex(0x2a2a5a);
    const Color near = day ? Color::hex(0x2f7a3f) : Color::hex(0x1c1c40);
    const Color trunk = day ? Color::hex(0x7a4a2a) : Color::hex(0x2a1a2a);
    // A dark band of undergrowth, so no sky shows between the trunks.
    cairo_rectangle(cr, 0, kForestGround - 330, kForestW, 200);
    // The band spans y 1360 to 1560. The field's edge can dip to 1530 + 22 = 1552, so only 8 px of
    // overlap keep sky from showing between band and grass; move the two together.
    paint::source(cr, near.darker(0.25));
    cairo_fill(cr);
    treeLine(cr, kForestW, kForestGround - 200, 420, 200, 51, far, trunk, 0);
    // These trees stand at y 1580, below the lowest point of the field's edge, so the grass
    // painted next hides the ends of their trunks.
    treeLine(cr, kForestW, kForestGround - 110, 600, 320, 52, near, trunk, 8);
    // The field starts high enough for the dancer's speaker (further back) to stand in it.
    grassField(cr, kForestW, kForestH, kForestGround - 160, day ? Color::hex(0x6ad04a) : Color::hex(0x3a6a4a),
               53);
}

} // namespace

void drawForestStage(const ArtOutput& out) {
    { // one full-size canvas at a time
        Canvas sky(kForestW, kForestH, kForestStored, Canvas::Alpha::Opaque);
        forestSky(sky.cr(), false);
        out.image(sky, Library::Default, "forest/chill_vibes_sky");
    }
    Canvas front(kForestW, kForestH, kForestStored); // transparent where the sky shows
    // Front and sky share one size and stored scale, which lets them line up when drawn at the
    // same position. Change them as a pair.
    forestFront(front.cr(), false);
    out.image(front, Library::Default, "forest/chill_vibes_grass_and_trees");
}

// Sky and front go onto a single opaque picture. In forestFront the flag changes nothing but
// colours, and the seeds are fixed, so trees and tufts stand exactly where they do at night.
void drawDaytimeStage(const ArtOutput& out) {
    Canvas canvas(kForestW, kForestH, kForestStored, Canvas::Alpha::Opaque);
    forestSky(canvas.cr(), true);
    forestFront(canvas.cr(), true);
    out.image(canvas, Library::Default, "forestday/bg");
}

namespace {

void planets(cairo_t* cr, bool day) {
    struct Planet {
        double x, y, r;
        std::uint32_t color;
        bool ring;
    };
    const Planet list[] = {{620, 520, 190, 0xff7a5a, true},
                           {2950, 380, 120, 0x5ad8ff, false},
                           {2700, 1500, 80, 0xffd23f, false},
                           {420, 1600, 60, 0xa98bf0, false}};
    for (const Planet& p : list) {
        const Color c = Color::hex(p.color);
        paint::ellipse(cr, p.x, p.y, p.r, p.r);
        // The light spot is shifted up and to the left by 0.4 r each way. Its far side is about
        // 0.57 r + 0.1 r from the centre, still within the disc, and it must stay inside for the
        // gradient to cover the whole planet.
        cairo_pattern_t* shade =
            cairo_pattern_create_radial(p.x - p.r * 0.4, p.y - p.r * 0.4, p.r * 0.1, p.x, p.y, p.r);
        const Color lit = c.lighter(0.3), dark = c.darker(day ? 0.15 : 0.45);
        cairo_pattern_add_color_stop_rgb(shade, 0, lit.r, lit.g, lit.b);
        cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
        paint::source(cr, paint::kInk);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
        if (p.ring) {
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_rotate(cr, -0.35);
            // The ring is stroked twice, 22 wide in ink and then 12 wide in colour, leaving 5 px
            // of ink on either side. Stroking clears the path, so the ellipse has to be built
            // again.
            paint::ellipse(cr, 0, 0, p.r * 1.7, p.r * 0.35);
            paint::source(cr, paint::kInk);
            cairo_set_line_width(cr, 22);
            cairo_stroke(cr);
            paint::ellipse(cr, 0, 0, p.r * 1.7, p.r * 0.35);
            paint::source(cr, Color::hex(0xffe0a0));
            cairo_set_line_width(cr, 12);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
    }
}

} // namespace

void drawGalaxySpace(const ArtOutput& out) {
    Canvas canvas(kGalaxyW, kGalaxyH, kGalaxyStored, Canvas::Alpha::Opaque);
    cairo_t* cr = canvas.cr();
    paint::fillVerticalGradient(cr, 0, kGalaxyH, Color::hex(0x05031a), Color::hex(0x2a0a4a));
    // Nebula clouds: large soft blobs.
    const struct {
        double x, y, r;
        std::uint32_t c;
    } nebulae[] = {{1200, 800, 900, 0x7a2aff}, {2500, 1200, 800, 0xff3a9a}, {1900, 400, 600, 0x2adfff}};
    for (const auto& n : nebulae) {
        const Color c = Color::hex(n.c);
        cairo_pattern_t* p = cairo_pattern_create_radial(n.x, n.y, 0, n.x, n.y, n.r);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, p);
        // Paints the whole canvas without a path. Beyond radius r the gradient stays at its last
        // stop, which is fully transparent, so the blob ends softly with no visible border.
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    dots(cr, kGalaxyW, kGalaxyH, 900, 61, Color::hex(0xffffff), 4.5);
    // Planets come after the stars, and their opaque discs hide the stars behind them.
    planets(cr, false);
    out.image(canvas, Library::Default, "galaxy/space");
}

void drawGalaxyDay(const ArtOutput& out) {
    // Daylight somewhere it should not be: a blue sky full of planets.
    Canvas canvas(kGalaxyW, kGalaxyH, kGalaxyStored, Canvas::Alpha::Opaque);
    cairo_t* cr = canvas.cr();
    paint::fillVerticalGradient(cr, 0, kGalaxyH, Color::hex(0x3a8fff), Color::hex(0xd8f4ff));
    clouds(cr, kGalaxyW, kGalaxyH, 26, 71, Color::hex(0xffffff, 0.8));
    // Sparkles are kept to the upper half of the sky, y 0 to 1050, where the gradient is bluer and
    // white shows up.
    dots(cr, kGalaxyW, kGalaxyH * 0.5, 120, 72, Color::hex(0xffffff), 5);
    planets(cr, true);
    out.image(canvas, Library::Default, "galaxy/dayinspace");
}

namespace {

// A floating chunk of rock with a flat top at topY.
void floatingRock(cairo_t* cr, double w, double h, double topY, const Color& rock, const Color& top,
                  std::uint64_t seed) {
    Rng rng(seed);
    cairo_move_to(cr, 10, topY);
    cairo_line_to(cr, w - 10, topY);
    const int steps = 9;
    for (int i = 1; i < steps; ++i) {
        const double t = double(i) / steps;
        const double x = w - 10 - t * (w - 20);
        // The sine makes the underside deepest in the middle, and the random factor roughens it.
        // The lowest possible point is topY + 30 + (h - topY - 45) = h - 15, which leaves room for
        // the outline inside the canvas.
        const double depth = std::sin(M_PI * t) * (h - topY - 45) * paint::between(rng, 0.75, 1.0);
        cairo_line_to(cr, x, topY + 30 + depth);
    }
    cairo_close_path(cr);
    // The shape is needed again as a clip after it has been filled, so it is copied now. The copy
    // belongs to this function and is freed once the clip has been set.
    cairo_path_t* outline = cairo_copy_path(cr);
    paint::fillOutline(cr, rock, 8);
    // Facets and veins of crystal inside the rock.
    cairo_save(cr);
    cairo_append_path(cr, outline);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
        const double x = paint::between(rng, w * 0.15, w * 0.85),
                     y = paint::between(rng, topY + 40, topY + (h - topY) * 0.6);
        const double s = paint::between(rng, 14, 30);
        cairo_move_to(cr, x, y - s);
        cairo_line_to(cr, x + s * 0.6, y);
        cairo_line_to(cr, x, y + s);
        cairo_line_to(cr, x - s * 0.6, y);
        cairo_close_path(cr);
        paint::fillOutline(cr, top.mix(rock, 0.4), 4);
    }
    cairo_move_to(cr, 0, topY + 60);
    cairo_curve_to(cr, w * 0.3, topY + 90, w * 0.6, topY + 40, w, topY + 80);
    paint::source(cr, rock.darker(0.2));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // Lifts the clip before the top slab is drawn. The slab begins 18 px above the rock's edge and
    // would otherwise be cut off there.
    cairo_restore(cr);
    cairo_path_destroy(outline);
    paint::roundedRect(cr, 4, topY - 18, w - 8, 40, 20);
    paint::fillOutline(cr, top, 8);
    paint::roundedRect(cr, 24, topY - 10, w - 48, 10, 5);
    paint::source(cr, top.lighter(0.5));
    cairo_fill(cr);
}

} // namespace

void drawGalaxyProps(const ArtOutput& out) {
    // Under the dancer's speaker (she stands at world y of about 620; the rock is drawn 1.4x).
    Canvas rock(400, 300);
    floatingRock(rock.cr(), 400, 300, 20, Color::hex(0x5a4a7a), Color::hex(0x9a8ad0), 81);
    out.image(rock, Library::Default, "galaxy/rock");

    // The player's platform, placed 200 px below him: his feet land on its top, 172 px down.
    Canvas platform(600, 420);
    // With topY 180 the slab spans y 162 to 202 and its bright strip 170 to 180, so the landing
    // height of 172 falls on the strip. Changing topY means changing where the platform is placed.
    floatingRock(platform.cr(), 600, 420, 180, Color::hex(0x4a3a6a), Color::hex(0x5ad8ff), 82);
    out.image(platform, Library::Default, "galaxy/platform");
}

} // namespace assetgen
