// Title screen, main menu, story menu and the menu backgrounds.
#include <cmath>
#include <string>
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

// Stars scattered over a rectangle (same pattern every run).
void starField(cairo_t* cr, double w, double h, int count, std::uint64_t seed, const Color& color,
               double maxSize) {
    // The generator is local and starts from the seed, so the result doesn't depend on what was
    // drawn earlier.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // The values are taken from the generator in a fixed order. Adding or removing one draw in
        // this loop shifts the stars after it, which changes the finished pictures.
        const double x = paint::between(rng, 0, w), y = paint::between(rng, 0, h),
                     s = paint::between(rng, 0.25, 1) * maxSize;
        paint::source(cr, color.withAlpha(paint::between(rng, 0.4, 1)));
        // Just the largest sizes become pointed stars and the rest are small dots. With maxSize
        // 18, sizes run from 4.5 to 18; those above 14.4 are stars, and the dots have radii of
        // 1.35 to 4.32.
        if (s > maxSize * 0.8) {
            paint::star(cr, x, y, s, s * 0.4, 4, paint::between(rng, 0, 1));
        } else {
            paint::ellipse(cr, x, y, s * 0.3, s * 0.3);
        }
        cairo_fill(cr);
    }
}

// A sunburst of soft rays from (cx, cy) over the whole canvas.
void rays(cairo_t* cr, double cx, double cy, double radius, int count, const Color& color) {
    for (int i = 0; i < count; ++i) {
        // A ray takes half of its share of the circle and the other half stays open. With 18 rays
        // that is 10 degrees of light, then 10 degrees of gap.
        const double a0 = 2 * M_PI * i / count, a1 = a0 + M_PI / count;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + radius * std::cos(a0), cy + radius * std::sin(a0));
        cairo_line_to(cr, cx + radius * std::cos(a1), cy + radius * std::sin(a1));
        cairo_close_path(cr);
    }
    // The triangles are gathered into one path and filled together, so a see-through colour is
    // laid down once and doesn't build up where they meet at the centre.
    paint::source(cr, color);
    cairo_fill(cr);
}

Canvas menuBackground(const Color& top, const Color& bottom, const Color& accent, std::uint64_t seed) {
    // The layers are painted from back to front, so the hills hide the lower rays and stars. The
    // seed picks the star pattern and also shifts the hills' wave.
    Canvas canvas(1280, 720, Canvas::Alpha::Opaque);
    cairo_t* cr = canvas.cr();
    paint::fillVerticalGradient(cr, 0, 720, top, bottom);
    // The centre lies 100 px below the picture, so the rays fan upwards. The radius has to pass
    // the farthest corner, about 1040 px away; 1800 does so easily.
    rays(cr, 640, 820, 1800, 18, accent.withAlpha(0.16));
    starField(cr, 1280, 720, 60, seed, accent.lighter(0.6), 18);
    // Rolling hills along the bottom.
    for (int layer = 0; layer < 2; ++layer) {
        cairo_move_to(cr, 0, 720);
        // The step divides 1280 evenly, so the last point falls on the right edge. A step that
        // didn't would leave a slanted cut there. The back crest moves between y = 572 and 628,
        // the front one between 622 and 678.
        for (int x = 0; x <= 1280; x += 16)
            cairo_line_to(cr, x, 600 + layer * 50 + 28 * std::sin(x * 0.006 + layer * 2.1 + seed));
        cairo_line_to(cr, 1280, 720);
        cairo_close_path(cr);
        // The front layer is darker, 0.22 against 0.12, which separates it from the hill behind.
        paint::source(cr, bottom.darker(0.12 + 0.1 * layer));
        cairo_fill(cr);
    }
    return canvas;
}

Canvas logoFrame(double bump) {
    Canvas canvas(900, 700);
    cairo_t* cr = canvas.cr();
    // Moving first makes this point the fixed centre of the scale and the tilt, so the logo swells
    // in place. The coordinates below are relative to it.
    cairo_translate(cr, 470, 330);
    cairo_scale(cr, bump, bump);
    cairo_rotate(cr, -0.06);
    // A ringed planet behind the words.
    paint::ellipse(cr, 0, -10, 250, 250);
    // The inner circle is set up and to the left of the planet's centre, which puts the bright
    // spot there and makes the disc look round.
    cairo_pattern_t* planet = cairo_pattern_create_radial(-80, -100, 20, 0, -10, 260);
    cairo_pattern_add_color_stop_rgb(planet, 0, 0.7, 0.55, 1);
    cairo_pattern_add_color_stop_rgb(planet, 1, 0.22, 0.12, 0.5);
    cairo_set_source(cr, planet);
    // The path is kept because the ink outline below strokes the same circle.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(planet);
    paint::source(cr, paint::kInk);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    // The ring is the same ellipse stroked twice, 26 px of ink and then 14 px of gold, which
    // leaves a 6 px dark rim on both sides. Stroking clears the path, so the ellipse has to be
    // built again.
    paint::ellipse(cr, 0, 10, 380, 80);
    paint::source(cr, paint::kInk);
    cairo_set_line_width(cr, 26);
    cairo_stroke(cr);
    paint::ellipse(cr, 0, 10, 380, 80);
    paint::source(cr, Color::hex(0xffd23f));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The stars step 150 px from x = -300 to 300 and alternate between y = -200 and y = 130,
        // above and below the middle.
        paint::star(cr, -300 + i * 150, -200 + (i % 2) * 330, 30, 12, 5, i * 0.4);
        paint::fillOutline(cr, Color::hex(0xfff3a0), 6);
    }
    paint::TextStyle big;
    big.size = 230;
    big.fill = Color::hex(0xfff6d0);
    big.shade = Color::hex(0xffb03a);
    big.outline = 16;
    paint::bigText(cr, "ZEV", 0, 40, big);
    // The second word starts from the first one's style, so settings not replaced here stay common
    // to both.
    paint::TextStyle small = big;
    small.size = 120;
    small.fill = Color::hex(0x9ff0ff);
    small.shade = Color::hex(0x3a8fff);
    small.outline = 11;
    paint::bigText(cr, "WEEKS", 0, 175, small);
    return canvas;
}

// A line of text centred in a frame; `glow` adds a soft light behind it (selected state).
Canvas textFrame(int width, int height, const std::string& text, double size, const Color& fill,
                 const Color& shade, double glow, double tilt) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    if (glow > 0) {
        cairo_pattern_t* light = cairo_pattern_create_radial(width / 2.0, height / 2.0, 10, width / 2.0,
                                                             height / 2.0, width / 2.0);
        // Both stops have the same colour and differ in alpha alone, so the light fades out
        // without changing tint.
        cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 0.85, 0.5 * glow);
        cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 0.85, 0);
        cairo_save(cr);
        // These three steps squash the round light towards the frame's middle line, not towards
        // its top. In a 640 px wide frame the radius of 320 becomes 112 px vertically. The restore
        // afterwards keeps the squash off the text.
        cairo_translate(cr, 0, height / 2.0);
        cairo_scale(cr, 1, 0.35);
        cairo_translate(cr, 0, -height / 2.0);
        cairo_set_source(cr, light);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_pattern_destroy(light);
    }
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, tilt);
    paint::TextStyle style;
    style.size = size;
    style.outline = size * 0.09;
    // Six outline widths are kept free at the sides, and the lower limit of 1 prevents a division
    // by zero for text without width. At size 74 the outline is 6.66, so a 1000 px frame has about
    // 960 px for the letters.
    const double fit = (width - 6 * style.outline) / std::max(1.0, paint::textWidth(cr, text, size));
    // Size and outline shrink by the same factor, so long lines keep their proportions. Short ones
    // are left at the requested size.
    if (fit < 1) style.size *= fit, style.outline *= fit;
    style.fill = fill;
    style.shade = shade;
    paint::bigText(cr, text, 0, style.size * 0.36, style);
    return canvas;
}

} // namespace

void drawLogo(const ArtOutput& out) {
    Atlas atlas;
    atlas.addAnimation("logo bumpin", {14, [](std::size_t i) {
                                           // Settles after a few frames; the rest are held.
                                           const int drawn = std::min(static_cast<int>(i), 7);
                                           // The scale falls from 1.07 to about 1.038 and 1.021,
                                           // and is near 1.002 at frame 6. The factor of 0 from
                                           // frame 7 on makes it exactly 1, so the held frames are
                                           // identical and the logo rests at its true size.
                                           return logoFrame(1.0 + 0.07 * std::exp(-0.6 * drawn) *
                                                                      (drawn < 7 ? 1 : 0));
                                       }});
    out.atlas(atlas, Library::Default, "logoBumpin");
}

void drawTitleEnter(const ArtOutput& out) {
    Atlas atlas;
    std::vector<Canvas> idle, pressed;
    for (int i = 0; i < 12; ++i) {
        // The integer division rounds i down to an even number, so a brightness lasts two frames.
        // The six steps are 1, 0.75, 0.25, 0, 0.25 and 0.75, which lead back to the first without
        // a jump.
        const double pulse = 0.5 + 0.5 * std::cos(2 * M_PI * (i / 2 * 2) / 12.0);
        idle.push_back(textFrame(1000, 130, "PRESS ENTER TO BEGIN", 74,
                                 Color::hex(0x9ff0ff).mix(Color::hex(0xffffff), pulse), Color::hex(0x3a8fff),
                                 0, 0));
    }
    // Even frames are plain white with the full glow and odd ones are warmer with a glow of 0.4,
    // so the line flashes.
    for (int i = 0; i < 8; ++i)
        pressed.push_back(textFrame(
            1000, 130, "ENTER PRESSED", 82, i % 2 == 0 ? Color::hex(0xffffff) : Color::hex(0xfff3a0),
            i % 2 == 0 ? Color::hex(0xffffff) : Color::hex(0xffb03a), i % 2 == 0 ? 1 : 0.4, 0));
    atlas.addAnimation("Press Enter to Begin", std::move(idle));
    atlas.addAnimation("ENTER PRESSED", std::move(pressed));
    out.atlas(atlas, Library::Default, "titleEnter");
}

void drawTitlePictures(const ArtOutput& out) {
    Canvas bg(1280, 720, Canvas::Alpha::Opaque);
    cairo_t* cr = bg.cr();
    paint::fillVerticalGradient(cr, 0, 720, Color::hex(0x1a1040), Color::hex(0x6a2a8a));
    // The rays start near the singer's x of 960, so they spread out from behind the figure.
    rays(cr, 980, 380, 1600, 16, Color::hex(0xffffff, 0.05));
    starField(cr, 1280, 720, 140, 11, Color::hex(0xfff6d0), 14);
    paint::ellipse(cr, 760, 150, 90, 90);
    paint::fillOutline(cr, Color::hex(0xfff0c0), 0);
    out.image(bg, Library::Default, "title/bg");

    // The title singer, on the right, clear of the bottom edge (the picture bobs up 50 px).
    Canvas picture(1280, 720);
    const Rig rig(cast::zevLook());
    Rig::Pose pose = cast::singPose(cast::Lane::Up, 1.1, false);
    // The eyes are changed after the singing pose is made, since the pose brings its own.
    pose.eyes = Rig::Eyes::Happy;
    // The singer's canvas is as large as the background, so this position is also the place on the
    // title screen.
    rig.draw(picture.cr(), pose, 960, 660, 1.1, true);
    out.image(picture, Library::Default, "title/zev");
}

void drawMainMenuItems(const ArtOutput& out) {
    Atlas atlas(false); // every frame the same size: the camera follows the item's middle
    // The two lists go together by index: the first gives the animation names, the second the
    // words drawn. A new entry or a new order has to be made in both.
    const char* const items[4] = {"story mode", "freeplay", "credits", "options"};
    const char* const words[4] = {"STORY MODE", "FREEPLAY", "CREDITS", "OPTIONS"};
    for (int i = 0; i < 4; ++i) {
        std::vector<Canvas> basic, white;
        for (int f = 0; f < 3; ++f) {
            // The tilts are -0.012, 0 and 0.012. Both states use the same one for a given frame
            // number, so their wobble matches.
            const double tilt = (f - 1) * 0.012;
            basic.push_back(
                textFrame(640, 150, words[i], 104, Color::hex(0xffc24a), Color::hex(0xff7a2a), 0, tilt));
            // The selected state has larger letters and a glow but the same 640 by 150 frame, so
            // its middle stays where the plain one has it.
            white.push_back(
                textFrame(640, 150, words[i], 112, Color::hex(0xffffff), Color::hex(0xfff3c0), 1, tilt));
        }
        atlas.addAnimation(std::string(items[i]) + " basic", std::move(basic));
        atlas.addAnimation(std::string(items[i]) + " white", std::move(white));
    }
    out.atlas(atlas, Library::Default, "BWK_main_menu_assets");
}

void drawMenuBackgrounds(const ArtOutput& out) {
    // The three backgrounds use different seeds, so they differ in stars and hills as well as in
    // colour.
    out.image(menuBackground(Color::hex(0xffe27a), Color::hex(0xffa84a), Color::hex(0xffffff), 3),
              Library::Default, "menuBG");
    // Light greys, so that the menus' tints colour it.
    out.image(menuBackground(Color::hex(0xf2f2f2), Color::hex(0xbdbdbd), Color::hex(0xffffff), 5),
              Library::Default, "menuDesat");
    out.image(menuBackground(Color::hex(0x7ab8ff), Color::hex(0x3a4fd0), Color::hex(0xd0f0ff), 7),
              Library::Default, "menuBGBlue");
}

void drawStoryMenu(const ArtOutput& out) {
    const std::pair<const char*, const char*> weeks[] = {
        {"storymenu/week0", "TUTORIAL"}, {"storymenu/week1", "WEEK 1"}, {"storymenu/week2", "WEEK 2"}};
    for (const auto& [key, word] : weeks)
        out.image(textFrame(380, 96, word, 78, Color::hex(0xffffff), Color::hex(0x9ff0ff), 0, 0),
                  Library::Default, key);

    Atlas atlas(false);
    auto difficulty = [](int width, const char* word, std::uint32_t fill, std::uint32_t shade) {
        std::vector<Canvas> frames;
        // The canvas is moved into the vector; a braced list would have to copy it.
        frames.push_back(textFrame(width, 84, word, 60, Color::hex(fill), Color::hex(shade), 0, 0));
        return frames;
    };
    // EASY first: its 200-px width places the right-hand arrow.
    atlas.addAnimation("EASY", difficulty(200, "EASY", 0xa8ff78, 0x2fc46a));
    atlas.addAnimation("NORMAL", difficulty(300, "NORMAL", 0xffe27a, 0xffa84a));
    atlas.addAnimation("HARD", difficulty(200, "HARD", 0xff8a9a, 0xe8364e));

    std::vector<Canvas> lock;
    lock.emplace_back(64, 76);
    {
        cairo_t* cr = lock.back().cr();
        cairo_new_path(cr);
        // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle,
        // which gives the lock's bow. The wide ink stroke under the narrow grey one leaves a 4 px
        // rim on both sides.
        cairo_arc(cr, 32, 30, 17, M_PI, 2 * M_PI);
        paint::source(cr, paint::kInk);
        cairo_set_line_width(cr, 14);
        cairo_stroke(cr);
        cairo_arc(cr, 32, 30, 17, M_PI, 2 * M_PI);
        paint::source(cr, Color::hex(0xc8c8d8));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        // The body comes after the bow so that it sits in front of the bow's lower ends.
        paint::roundedRect(cr, 6, 32, 52, 38, 8);
        paint::fillOutline(cr, Color::hex(0xffd23f), 6);
        paint::ellipse(cr, 32, 49, 6, 7);
        paint::source(cr, paint::kInk);
        cairo_fill(cr);
    }
    atlas.addAnimation("lock", std::move(lock));

    // 50 px wide: the right-hand arrow starts 250 px after the difficulty name's x and must end on
    // screen (the arrow and its outline take 46 px).
    auto arrowFrames = [](int lane, bool pushed) {
        std::vector<Canvas> frames;
        frames.emplace_back(50, 84);
        cairo_t* cr = frames.back().cr();
        cairo_translate(cr, 25, 42);
        // The scale is applied about the frame's centre, so a pushed arrow shrinks in place,
        // outline included: 46 px becomes about 39. The frame stays the same size.
        cairo_scale(cr, pushed ? 0.85 : 1, pushed ? 0.85 : 1);
        paint::arrow(cr, 0, 0, 40, lane);
        paint::fillOutline(cr, pushed ? Color::hex(0xffffff) : Color::hex(0xffd23f), 6);
        return frames;
    };
    // The arrow shapes are picked by lane number, where 0 points left and 3 points right.
    atlas.addAnimation("arrow left", arrowFrames(0, false));
    atlas.addAnimation("arrow push left", arrowFrames(0, true));
    atlas.addAnimation("arrow right", arrowFrames(3, false));
    atlas.addAnimation("arrow push right", arrowFrames(3, true));
    out.atlas(atlas, Library::Default, "campaign_menu_UI_assets");
}

} // namespace assetgen
