// Play-screen pictures: health bar, rating pop-ups, combo digits, count-in words, health icons.
#include <cmath>
#include <string>

#include "art/ArtOutput.h"
#include "art/Canvas.h"
#include "art/Cast.h"
#include "art/Paint.h"
#include "art/Pieces.h"

namespace assetgen {
namespace {

using paint::Color;
using Library = ArtOutput::Library;

// A word pop-up: big outlined text, slightly tilted, on a transparent canvas.
Canvas wordPicture(int width, int height, const std::string& word, double size, const Color& fill,
                   const Color& shade, double tilt) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // The origin goes to the middle before the turn, so the word tilts about its own centre and x
    // = 0 below means centred.
    cairo_translate(cr, width / 2.0, height / 2.0);
    cairo_rotate(cr, tilt);
    paint::TextStyle style;
    style.size = size;
    style.fill = fill;
    style.shade = shade;
    style.outline = size * 0.09;
    // Shrink long words to fit the canvas.
    const double fit = (width - 4 * style.outline) / std::max(1.0, paint::textWidth(cr, word, size));
    // Words are shrunk but never enlarged, and the outline is derived again so that it keeps its
    // share of the letter size. At size 110 the outline is 9.9, which leaves 400 - 39.6 = 360.4
    // px; a word measuring 450 px would be set at about 88.
    if (fit < 1) style.size = size * fit, style.outline = style.size * 0.09;
    // The vertical offset uses the size after shrinking, so a reduced word stays centred too. At
    // size 110 it is 39.6 px.
    paint::bigText(cr, word, 0, style.size * 0.36, style);
    return canvas;
}

} // namespace

void drawHealthBar(const ArtOutput& out) {
    // The bar fills the inside (image minus 4 px each side); the picture is its frame.
    Canvas bar(600, 20);
    cairo_t* cr = bar.cr();
    // The layers go down back to front: an ink plate over the full picture, a light line near its
    // edge, then the dark inside.
    paint::roundedRect(cr, 0, 0, 600, 20, 6);
    paint::source(cr, paint::kInk);
    cairo_fill(cr);
    // A 2 px line centred 1.5 px in covers 0.5 to 2.5 px from the edge, so it stays clear of the
    // inside, which begins at 4 px.
    paint::roundedRect(cr, 1.5, 1.5, 597, 17, 5);
    paint::source(cr, Color::hex(0xf4f0ff));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // This is 600 - 8 by 20 - 8, the same area the bar fills. Changing the margin here alone would
    // put the frame out of step with the bar.
    cairo_rectangle(cr, 4, 4, 592, 12);
    paint::source(cr, Color::hex(0x2a2440));
    cairo_fill(cr);
    out.image(bar, Library::Default, "healthBar");
}

void drawRatings(const ArtOutput& out) {
    // All four the same size: the pop-up's place is worked out from the picture's height.
    struct Rating {
        const char* key;
        const char* word;
        std::uint32_t fill, shade;
        double tilt;
    };
    // A negative tilt raises the right end of the word and a positive one lowers it, so the two
    // better ratings lean up and the two worse ones lean down.
    const Rating ratings[] = {{"sick", "SICK!!", 0x7df9ff, 0xc86bff, -0.06},
                              {"good", "GOOD!", 0xa8ff78, 0x2fc46a, -0.04},
                              {"bad", "BAD", 0xffd27a, 0xff8a3a, 0.03},
                              {"shit", "SHIT", 0xc8b8a8, 0x7a5a48, 0.06}};
    for (const Rating& r : ratings) {
        const Canvas picture =
            wordPicture(400, 150, r.word, 110, Color::hex(r.fill), Color::hex(r.shade), r.tilt);
        // The ratings go to the Shared library, while the other pictures drawn here go to Default.
        out.image(picture, Library::Shared, r.key);
    }
}

void drawComboDigits(const ArtOutput& out) {
    for (int digit = 0; digit <= 9; ++digit) {
        // Even and odd digits lean opposite ways, so a number such as 12 looks uneven on purpose.
        // The canvas is the same for all ten digits, which keeps their spacing regular.
        const Canvas picture = wordPicture(80, 100, std::to_string(digit), 92, Color::hex(0xffffff),
                                           Color::hex(0x9fd8ff), digit % 2 == 0 ? -0.04 : 0.04);
        out.image(picture, Library::Default, "num" + std::to_string(digit));
    }
    const Canvas combo =
        wordPicture(300, 120, "COMBO", 84, Color::hex(0xffffff), Color::hex(0xffc05a), -0.05);
    out.image(combo, Library::Default, "combo");
}

void drawCountIn(const ArtOutput& out) {
    // The words have their own canvas widths to suit their length. READY? at size 170 has an
    // outline of 15.3 and so 620 - 61.2 = 558.8 px before it is shrunk.
    const Canvas ready =
        wordPicture(620, 240, "READY?", 170, Color::hex(0xfff3a0), Color::hex(0xff9f3a), -0.05);
    const Canvas set = wordPicture(460, 240, "SET", 190, Color::hex(0xa0f0ff), Color::hex(0x3a9fff), 0.04);
    const Canvas go = wordPicture(480, 260, "GO!", 220, Color::hex(0xb0ff9a), Color::hex(0x2fd06a), -0.04);
    out.image(ready, Library::Default, "ready");
    out.image(set, Library::Default, "set");
    out.image(go, Library::Default, "go");
}

void drawIconGrid(const ArtOutput& out) {
    // Cells are numbered from 0, left to right and then down, which makes a sheet of 1500 by 450.
    // The number is an icon's address: moving a face to another cell changes which icon is found
    // there. Cells 18, 28 and 29 get no drawing.
    constexpr int kCell = 150, kColumns = 10, kRows = 3;
    Canvas sheet(kCell * kColumns, kCell * kRows);
    cairo_t* cr = sheet.cr();

    // Each pair of cells is one face: normal, then losing. Faces look right.
    auto face = [&](int cell, const Rig::Look& look, bool losing) {
        const Rig rig(look);
        Rig::Pose pose;
        pose.eyes = losing ? Rig::Eyes::Worried : Rig::Eyes::Open;
        pose.mouth = losing ? Rig::Mouth::Frown : Rig::Mouth::Smile;
        pose.sweat = losing;
        pose.headTilt = losing ? 0.15 : -0.05;
        // The remainder gives the column and the whole quotient the row. Cell 19 is column 9, row
        // 1, so its head is centred at (1419, 235), slightly left of and below the cell's middle.
        const double cx = (cell % kColumns) * kCell + kCell / 2.0 - 6;
        const double cy = (cell / kColumns) * kCell + kCell / 2.0 + 10;
        // The clip keeps hair and sweat out of the neighbouring cells. Cairo can only narrow a
        // clip, so without the restore the next face would be cut to the overlap of two cells and
        // vanish.
        cairo_save(cr);
        cairo_rectangle(cr, (cell % kColumns) * kCell, (cell / kColumns) * kCell, kCell, kCell);
        cairo_clip(cr);
        // Heads with antennae are drawn smaller, which leaves more of the cell above them.
        rig.drawHead(cr, pose, cx, cy, look.hair_ == Rig::Hair::Antennae ? 46 : 52);
        cairo_restore(cr);
    };
    // The two cells are placed independently, so a pair may cross a row end: pair 19 uses the last
    // cell of the second row and the first of the third.
    auto pair = [&](int cell, const Rig::Look& look) {
        face(cell, look, false);
        face(cell + 1, look, true);
    };
    // The look is taken by value, so base stays unchanged for the calls that follow.
    auto recolour = [](Rig::Look look, std::uint32_t skin, std::uint32_t hair, Rig::Hair style) {
        look.skin = Color::hex(skin);
        look.hair = Color::hex(hair);
        look.hair_ = style;
        look.outline = 5;
        return look;
    };
    auto thin = [](Rig::Look look) {
        look.outline = 5;
        return look;
    };
    const Rig::Look base = cast::playerLook();
    pair(0, thin(base));                                                  // bf
    pair(2, recolour(base, 0xf0f0f0, 0x9a7a5a, Rig::Hair::Bob));          // spooky
    pair(4, thin(cast::rivalLook()));                                     // pico
    pair(6, recolour(base, 0xffe0d0, 0xd02a3a, Rig::Hair::Long));         // mom
    pair(8, recolour(base, 0xe8c8a8, 0x3a3a3a, Rig::Hair::Headband));     // tankman
    pair(10, recolour(base, 0xd8d8d8, 0x888888, Rig::Hair::Bob));         // face
    pair(12, thin(cast::elderLook()));                                    // dad
    pair(14, recolour(base, 0xffd9b8, 0x2a7fd6, Rig::Hair::Spiky));       // bf-old
    face(16, thin(cast::dancerLook()), false);                            // gf
    face(17, recolour(base, 0xffe0d0, 0xb02a5a, Rig::Hair::Long), false); // parents
    pair(19, recolour(base, 0xf8e8b0, 0x3a3a2a, Rig::Hair::Spiky));       // monster
    { // bf-pixel: drawn small without smoothing, then blown up three times
        // 50 px times three is exactly one 150 px cell. The outline of 2 grows to 6, close to the
        // 5 used for the other faces.
        Canvas small(50, 50);
        cairo_set_antialias(small.cr(), CAIRO_ANTIALIAS_NONE);
        Rig::Look pixel = base;
        pixel.outline = 2;
        Rig(pixel).drawHead(small.cr(), Rig::Pose{}, 23, 28, 16);
        cairo_save(cr);
        cairo_translate(cr, (21 % kColumns) * kCell, (21 / kColumns) * kCell);
        cairo_scale(cr, 3, 3);
        // The source is placed by the transform in force now, so the move and the scale have to
        // come first. The filter belongs to this new source and must be set after it; nearest
        // sampling keeps the enlarged pixels square.
        cairo_set_source_surface(cr, small.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    face(22, recolour(base, 0xffe8d0, 0xffc03a, Rig::Hair::Bob), false);  // senpai
    face(23, recolour(base, 0xff6a6a, 0x2a0a1a, Rig::Hair::Long), false); // spirit
    pair(24, thin(cast::zevLook()));                                      // zev
    pair(26, thin(cast::altZevLook()));                                   // altzev
    out.image(sheet, Library::Default, "iconGrid");
}

} // namespace assetgen
