// The pixel dialogue set: boxes, portraits, the hand cursor and a face. Stages that use them are not
// part of this build; they are drawn so that every named picture exists.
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

// The antialias setting belongs to the cairo context, so it is made here before any drawing.
// Shapes filled or stroked through this canvas afterwards get hard pixel edges.
Canvas pixelCanvas(int width, int height) {
    Canvas canvas(width, height);
    cairo_set_antialias(canvas.cr(), CAIRO_ANTIALIAS_NONE);
    return canvas;
}

// A box that grows out of its centre over the first frames, then holds.
std::vector<Canvas> boxFrames(int frames, int grow, const Color& fill, const Color& rim, bool spiky,
                              double shake) {
    constexpr int W = 240, H = 72;
    std::vector<Canvas> out;
    for (int i = 0; i < frames; ++i) {
        Canvas canvas = pixelCanvas(W, H);
        cairo_t* cr = canvas.cr();
        // Counting from i + 1 keeps the first frame from being empty. With grow = 4 the scale runs
        // 0.25, 0.5, 0.75, then stays at 1.
        const double t = std::min(1.0, (i + 1.0) / grow);
        // Odd frames move sideways by the full shake and even ones stay centred, which reads as a
        // rattle. With grow = 4 and shake = 3, frames 1, 3 and 5 sit 3 px to the right.
        const double jitter = (i < grow + 2 && i % 2 == 1) ? shake : 0;
        // The 8 px held back leave a 4 px margin at full size. The spikes rise 3 px above y, so
        // their tips end at row 1, still inside the frame.
        const double w = (W - 8) * t, h = (H - 8) * t;
        const double x = (W - w) / 2 + jitter, y = (H - h) / 2;
        if (spiky) {
            // The spikes are spread over the current width, so they grow apart with the box. They
            // go down before the box, which then covers their feet at y + 2.
            for (int s = 0; s < 10; ++s) {
                const double sx = x + w * (s + 0.5) / 10;
                cairo_move_to(cr, sx - 6, y + 2);
                cairo_line_to(cr, sx, y - 3);
                cairo_line_to(cr, sx + 6, y + 2);
            }
            paint::source(cr, rim);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, x, y, w, h);
        paint::fillOutline(cr, fill, 3, rim);
        out.push_back(std::move(canvas));
    }
    return out;
}

std::vector<Canvas> portraitFrames(const Rig::Look& look) {
    std::vector<Canvas> out;
    const Rig rig(look);
    for (int i = 0; i < 4; ++i) {
        Canvas canvas = pixelCanvas(60, 60);
        Rig::Pose pose;
        // The head slides in from the left: its centre is at x = 12, 18, 24 and then 30, the
        // middle of the frame.
        rig.drawHead(canvas.cr(), pose, 30 - (3 - i) * 6, 32, 20);
        out.push_back(std::move(canvas));
    }
    return out;
}

} // namespace

void drawDialogue(const ArtOutput& out) {
    const struct {
        const char* key;
        const char* prefix;
        int frames;
        std::uint32_t fill, rim;
        bool spiky;
    } boxes[] = {
        {"weeb/pixelUI/dialogueBox-pixel", "Text Box Appear", 6, 0xfff6e0, 0x3a2a5a, false},
        {"weeb/pixelUI/dialogueBox-senpaiMad", "SENPAI ANGRY IMPACT SPEECH", 6, 0xffe0e0, 0xa02a3a, true},
        {"weeb/pixelUI/dialogueBox-evil", "Spirit Textbox spawn", 12, 0x2a0a1a, 0xff3a5a, false},
    };
    for (const auto& box : boxes) {
        Atlas atlas(false);
        // Growth gets frames - 2, so the 6-frame boxes are full size from index 3 and the 12-frame
        // one from index 9.
        atlas.addAnimation(box.prefix, boxFrames(box.frames, box.frames - 2, Color::hex(box.fill),
                                                 Color::hex(box.rim), box.spiky, box.spiky ? 3 : 0));
        out.atlas(atlas, Library::Default, box.key);
    }

    // The spirit's face further down starts as a copy of this look, so a change here also reaches
    // it unless it is overridden there.
    Rig::Look senpai = cast::playerLook();
    senpai.hair = Color::hex(0xffc03a);
    // The name without the underscore is the hair's colour; the one with it is the style.
    senpai.hair_ = Rig::Hair::Bob;
    senpai.outline = 2;
    Atlas senpaiPortrait;
    senpaiPortrait.addAnimation("Senpai Portrait Enter", portraitFrames(senpai));
    out.atlas(senpaiPortrait, Library::Default, "weeb/senpaiPortrait");

    Rig::Look player = cast::playerLook();
    player.outline = 2;
    Atlas playerPortrait;
    playerPortrait.addAnimation("Boyfriend portrait enter", portraitFrames(player));
    out.atlas(playerPortrait, Library::Default, "weeb/bfPortrait");

    Canvas hand = pixelCanvas(20, 16);
    paint::roundedRect(hand.cr(), 2, 5, 10, 9, 2);
    paint::fillOutline(hand.cr(), Color::hex(0xffffff), 1.5);
    // The finger starts at x = 10 while the palm runs to x = 12. The overlap joins the two shapes.
    cairo_rectangle(hand.cr(), 10, 6, 8, 3);
    paint::fillOutline(hand.cr(), Color::hex(0xffffff), 1.5);
    out.image(hand, Library::Default, "weeb/pixelUI/hand_textbox");

    Canvas face = pixelCanvas(40, 40);
    Rig::Look spirit = senpai;
    spirit.skin = Color::hex(0xff6a6a);
    spirit.hair = Color::hex(0x2a0a1a);
    spirit.hair_ = Rig::Hair::Long;
    Rig::Pose stare;
    stare.mouth = Rig::Mouth::Grit;
    Rig(spirit).drawHead(face.cr(), stare, 20, 22, 14);
    out.image(face, Library::Default, "weeb/spiritFaceForward");
}

} // namespace assetgen
