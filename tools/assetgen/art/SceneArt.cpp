// Story pictures (the week-1 intro, the week-end picture), the rare pause screen, engine pictures.
#include <cmath>
#include <vector>

#include "art/ArtOutput.h"
#include "art/Atlas.h"
#include "art/Cast.h"
#include "art/Paint.h"
#include "art/Pieces.h"

namespace assetgen {
namespace {

using paint::Color;
using Library = ArtOutput::Library;
using Pose = Rig::Pose;

// Brightness changes only the gradient; the stars are painted over it and keep their own alpha.
void spaceBackdrop(cairo_t* cr, double brightness) {
    paint::fillVerticalGradient(cr, 0, 720, Color::hex(0x07051f).lighter(brightness),
                                Color::hex(0x3a1260).lighter(brightness));
    // The fixed seed gives the same 160 stars on every call, so the sky holds still from one intro
    // drawing to the next. Adding or reordering random draws in the loop moves them all.
    Rng rng(91);
    for (int i = 0; i < 160; ++i) {
        const double x = paint::between(rng, 0, 1280), y = paint::between(rng, 0, 720),
                     s = paint::between(rng, 0.8, 3);
        paint::ellipse(cr, x, y, s, s);
        paint::source(cr, paint::kWhite.withAlpha(paint::between(rng, 0.4, 1)));
        cairo_fill(cr);
    }
}

// The text is anchored at x = 640, the middle of the 1280 wide pictures, and the outline grows
// with the size: 84 gives 7.56.
void caption(cairo_t* cr, const char* text, double y, double size, const Color& fill) {
    paint::TextStyle style;
    style.size = size;
    style.fill = fill;
    style.shade = fill.darker(0.25);
    style.outline = size * 0.09;
    paint::bigText(cr, text, 640, y, style);
}

// One drawing of the intro: a comet streaks in, flashes, and the opponent stands there grinning.
Canvas introDrawing(int step) {
    Canvas canvas(1280, 720, Canvas::Alpha::Opaque);
    cairo_t* cr = canvas.cr();
    spaceBackdrop(cr, step == 5 ? 0.7 : 0);
    if (step <= 4) {
        const double t = step / 4.0;
        // Steps 0 to 4 move the comet from off screen at (1400, -80) to (500, 400), with step 2 at
        // (950, 160). The tail points back up the path, and the star drawn after it covers its
        // tip.
        const double x = 1400 - 900 * t, y = -80 + 480 * t;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 420, y - 260);
        cairo_line_to(cr, x + 380, y - 300);
        cairo_close_path(cr);
        paint::source(cr, Color::hex(0xfff0a0, 0.5));
        cairo_fill(cr);
        paint::star(cr, x, y, 40 + 40 * t, 18 + 16 * t, 5, t);
        paint::fillOutline(cr, Color::hex(0xfff3a0), 6);
        if (step >= 2) caption(cr, "SOMETHING IS COMING...", 640, 56, Color::hex(0xffffff));
    } else if (step == 5) {
        // The flash is not fully opaque, so the brightened backdrop still shows through faintly.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_paint(cr);
    } else {
        const Rig rig(cast::zevLook());
        // From step 6 on, even steps sing and odd ones rest. The eyes and mouth are set afterwards
        // so that both poses share the same grin.
        Pose pose = step % 2 == 0 ? cast::singPose(cast::Lane::Up, 1.0, false) : cast::restPose();
        pose.eyes = Rig::Eyes::Happy;
        pose.mouth = Rig::Mouth::Wide;
        rig.draw(cr, pose, 640, 690, 1.15, false);
        // The captions add up: steps 7 and 8 show this one alone, and from step 9 both are on
        // screen.
        if (step >= 7) caption(cr, "ZEV HAS ARRIVED!", 110, 84, Color::hex(0xfff3a0));
        if (step >= 9) caption(cr, "SING OFF!", 640, 72, Color::hex(0x9ff0ff));
    }
    return canvas;
}

} // namespace

void drawCutscene(const ArtOutput& out) {
    // 264 frames: the 11 s the scene lasts at 24 fps. Each drawing is held for several frames,
    // which all point at its one region.
    const std::vector<int> holds = {10, 10, 12, 12, 10, 4, 30, 40, 40, 48, 48};
    Atlas atlas(false);
    // The number of holds is also the number of drawings, and each index is the step given to
    // introDrawing, so the two must change together. The flash, step 5, starts after 54 frames and
    // lasts 4, a sixth of a second.
    atlas.addAnimation("Timeline 1_",
                       {holds.size(), [](std::size_t i) { return introDrawing(static_cast<int>(i)); }}, holds);
    out.atlas(atlas, Library::Default, "ZevIntro");
}

void drawWeekDone(const ArtOutput& out) {
    Canvas canvas(1280, 720, Canvas::Alpha::Opaque);
    cairo_t* cr = canvas.cr();
    spaceBackdrop(cr, 0.1);
    const Rig zev(cast::zevLook()), player(cast::playerLook());
    Pose cheer = cast::restPose();
    // An angle of 2.3 radians is past the horizontal at about 1.57, so the front hand goes up
    // above the shoulder.
    cheer.front = {2.3, 0.35};
    cheer.eyes = Rig::Eyes::Happy;
    cheer.mouth = Rig::Mouth::Wide;
    zev.draw(cr, cheer, 380, 690, 1.0, false);
    // The shared pose is mirrored here, so the two figures face each other across the picture.
    player.draw(cr, cheer, 900, 690, 1.2, true);
    caption(cr, "WEEK 1 COMPLETE!", 130, 92, Color::hex(0xfff3a0));
    out.image(canvas, Library::Default, "week1done");
}

void drawPauseAlt(const ArtOutput& out) {
    Canvas bg(1280, 720, Canvas::Alpha::Opaque);
    cairo_t* cr = bg.cr();
    paint::fillVerticalGradient(cr, 0, 720, Color::hex(0x7a3aff), Color::hex(0xff6ab0));
    for (int i = 0; i < 12; ++i) {
        // The stars run from x = 60 to 1270 while y cycles through 80, 120 and 160. Each is turned
        // one radian further than the last.
        paint::star(cr, 60 + i * 110, 80 + (i % 3) * 40, 26, 10, 5, i);
        paint::source(cr, Color::hex(0xffffff, 0.5));
        cairo_fill(cr);
    }
    out.image(bg, Library::Default, "pauseAlt/pauseBG");

    // The player laughing it off.
    const Rig rig(cast::playerLook());
    std::vector<Canvas> laugh;
    // The frames alternate between two poses, deeper crouch with a wide mouth and shallower with a
    // smaller one, so the six make three bounces.
    for (int i = 0; i < 6; ++i) {
        Canvas frame(420, 420);
        Pose p = cast::restPose();
        p.eyes = Rig::Eyes::Happy;
        p.mouth = i % 2 == 0 ? Rig::Mouth::Wide : Rig::Mouth::Open;
        p.crouch = i % 2 == 0 ? 0.15 : 0.05;
        p.headTilt = i % 2 == 0 ? -0.2 : -0.1;
        p.back = {0.6, 1.8};
        rig.draw(frame.cr(), p, 210, 400, 1.05, true);
        laugh.push_back(std::move(frame));
    }
    Atlas lol;
    lol.addAnimation("funnyThing", std::move(laugh));
    out.atlas(lol, Library::Default, "pauseAlt/bfLol");

    // Buttons: one frame per state, plain first, highlighted second.
    auto button = [](const char* word, bool yellow) {
        std::vector<Canvas> frames;
        frames.emplace_back(320, 150);
        // The context comes from the canvas inside the vector, so the drawing lands in the frame
        // that is returned.
        cairo_t* c = frames.back().cr();
        // The 8 pixel margin on every side leaves room for the outline around the shape.
        paint::roundedRect(c, 8, 8, 304, 134, 30);
        paint::fillOutline(c, yellow ? Color::hex(0xffd23f) : Color::hex(0x3a8fff), 8);
        paint::TextStyle style;
        style.size = 64;
        style.outline = 6;
        style.fill = paint::kWhite;
        style.shade = yellow ? Color::hex(0xfff3c0) : Color::hex(0xc8e8ff);
        paint::bigText(c, word, 160, 98, style);
        return frames;
    };
    Atlas ui;
    ui.addAnimation("bluereplay", button("REPLAY", false));
    ui.addAnimation("yellowreplay", button("REPLAY", true));
    ui.addAnimation("bluecancel", button("CANCEL", false));
    ui.addAnimation("cancelyellow", button("CANCEL", true));
    out.atlas(ui, Library::Default, "pauseAlt/pauseUI");
}

void drawEngineArt(const ArtOutput& out) {
    // The tile of the diamond wipe between screens.
    Canvas diamond(32, 32);
    // The corners touch the middle of each tile edge, so the diamond fills half the tile, 512 of
    // 1024 square pixels, and neighbouring tiles meet at the points.
    cairo_move_to(diamond.cr(), 16, 0);
    cairo_line_to(diamond.cr(), 32, 16);
    cairo_line_to(diamond.cr(), 16, 32);
    cairo_line_to(diamond.cr(), 0, 16);
    cairo_close_path(diamond.cr());
    paint::source(diamond.cr(), paint::kWhite);
    cairo_fill(diamond.cr());
    out.engineImage(diamond, "transitionDiamond");

    Canvas cursor(24, 24);
    cairo_t* cr = cursor.cr();
    // The arrow's tip is at (3, 2), not in the corner, which leaves room for the outline.
    cairo_move_to(cr, 3, 2);
    cairo_line_to(cr, 3, 19);
    cairo_line_to(cr, 8, 15);
    cairo_line_to(cr, 12, 22);
    cairo_line_to(cr, 15, 20);
    cairo_line_to(cr, 11, 13);
    cairo_line_to(cr, 17, 13);
    cairo_close_path(cr);
    paint::fillOutline(cr, paint::kWhite, 2);
    out.engineImage(cursor, "cursor");
}

} // namespace assetgen
